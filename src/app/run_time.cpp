/*
 * Resets module globals for a fresh run by calling six init routines in sequence, from dialogs
 * through the PCX reader.
 */
#include "app/run_time.h"

#include "app/talvex_main.h"
#include "dialog/dialog.h"
#include "mouse/mouse.h"
#include "picture/pcx_reader.h"
#include "platform/crt.h"
#include "platform/graph.h"

void InitRunTime() {
  InitDialogs();
  InitMouse();
  InitTalvexMain();
  InitCrt();
  InitGraphUnit();
  InitPcxReader();
}
