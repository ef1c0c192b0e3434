#pragma once
#include <windows.h>

#include "base/BuiltinGif_win.h"

// The process-wide objects start-up makes once and hands to every window it
// opens. Start-up owns them; they outlive every window.
struct ProgramResources {
    HINSTANCE instance = nullptr;
    HWND helpWindow = nullptr;  // null when the help window could not be made
    BuiltinGif splashGif;
    BuiltinGif errorGif;
    HCURSOR openHandCursor = nullptr;
    HCURSOR grabCursor = nullptr;
    HCURSOR pointingCursor = nullptr;
};

// The splash and error images and the three cursors from the program's
// resources, with the help window start-up has made.
ProgramResources loadProgramResources(HINSTANCE instance, HWND helpWindow);

// Shows the help window; `bringToTop` raises it above the other windows too.
void showHelpWindow(const ProgramResources& resources, bool bringToTop);
