#pragma once
#include <windows.h>

constexpr const char* kProgramCaption = "Zavel";

// The whole life of one start of the program: settles the instance question,
// sets up the process-wide objects, opens the files of the command line (or
// the splash image), runs the message loop and tears down. Returns the exit code.
int runZavel(HINSTANCE instance, int showCommand);
