/*
 * Shows the banner and usage line on a cleared screen, then halts.
 */
#include "app/usage.h"

#include "platform/crt.h"

void ShowUsage() {
  TextColor(7);
  ClrScr();
  WriteLn("Talvex V1.0 Written by the Talvex team. (TALVEX -? for help)");
  WriteLn();
  WriteLn("Usage: TALVEX <filename>");
  Halt(0);
}
