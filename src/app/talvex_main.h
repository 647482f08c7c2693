#pragma once

#include <string>

// The picture's file name as opened: the first argument, ".PCX" added where needed.
extern std::string FileName;

// Empties this module's globals and closes ImageFile, for the start of a run.
void InitTalvexMain();
// Returns `name` with ".PCX" appended unless its fourth character from the end is a dot.
std::string WithDefaultExtension(const std::string& name);
// The program: runs one whole run on the current machine (pc::RunProgram).
void TalvexMain();
