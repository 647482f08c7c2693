#pragma once

// Puts every module's globals back to their start values, in start-up order:
// the run-time's own, then the text console, the graphics library and the
// PCX reader. The start of every run on a fresh machine.
void InitRunTime();
