#pragma once

// The program: runs one whole run on the current machine (pc::RunProgram).
void TalvexMain();
