/*
 * Clears the text screen, unpacks the help page, then exits.
 */
#include "app/help_screen.h"

#include "app/uncrunch.h"
#include "platform/crt.h"

void ShowHelp() {
  TextColor(7);
  ClrScr();
  Uncrunch(HelpScreen, 0, HelpScreenLength);
  TextColor(7);
  GotoXY(1, 24);
  Halt(0);
}
