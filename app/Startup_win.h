#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "base/SharedSettings.h"
#include "view/ProgramResources_win.h"

constexpr const char* kProgramCaption = "Zavel";
// The exit code of a start that could not make its windows (the user has
// been told which call failed): the program never runs without them.
constexpr int kCannotStartExitCode = 2;

// The whole life of one start of the program: settles the instance question,
// sets up the process-wide objects, opens the files of the command line (or
// the splash image), runs the message loop and tears down. Returns the exit code.
int runZavel(HINSTANCE instance, int showCommand);

// What the command line asks of a running instance.
struct InstanceStart {
    std::vector<const char*> files;   // opened in this order, each a layout or an image
    bool showsSplash = false;         // no arguments at all
    std::string executableDirectory;  // where the program's own files lie
    int showCommand = SW_SHOWNORMAL;
};

// The instance's windows and its message loop: the two settings dialogs, the
// view manager with its icon bar, the files or the splash image. Returns
// WM_QUIT's code, or kCannotStartExitCode as soon as a dialog or the bar
// cannot be made. Resources and settings outlive the call.
int runInstance(HINSTANCE instance, const ProgramResources& resources, SharedSettings& settings,
                const InstanceStart& start);
