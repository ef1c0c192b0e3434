#include <windows.h>

#include "app/Startup_win.h"

// The command line comes from GetCommandLineW, not from the entry's argument.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    return runZavel(instance, showCommand);
}
