#pragma once
#include <windows.h>

#include <memory>

#include "base/BuiltinGif_win.h"
#include "base/OwnedMenu_win.h"
#include "transparency/KeptMask.h"
#include "view/ReplacementDecoder_win.h"

// The process-wide objects start-up makes once and hands to every window it
// opens. Start-up owns them; they outlive every window. Moved, never copied:
// the menus have one owner.
struct ProgramResources {
    HINSTANCE instance = nullptr;
    HWND helpWindow = nullptr;  // null when the help window could not be made
    BuiltinGif splashGif;
    BuiltinGif errorGif;
    HCURSOR openHandCursor = nullptr;
    HCURSOR grabCursor = nullptr;
    HCURSOR pointingCursor = nullptr;
    // Menu 123, loaded once for every image window: a copy per window would
    // take four of the system's window handles each, and the system has a
    // few tens of thousands for all programs together.
    OwnedMenu menus;
    HMENU contextMenu = nullptr;  // the "context" popup of menus; null when they could not be loaded
    // The mask buffer every window's cut reuses, made ahead for the largest
    // picture shown.
    std::unique_ptr<KeptMask> cutMasks;
    // Decodes the pictures dropped on image windows to replace theirs; null
    // when it could not be made, and those pictures decode where they are asked for.
    std::unique_ptr<ReplacementDecoder> replacements;
};

// The splash and error images, the three cursors and the menus from the
// program's resources, with the help window start-up has made, the store of
// cut masks and the decoder of replaced pictures.
ProgramResources loadProgramResources(HINSTANCE instance, HWND helpWindow);

// Shows the help window; `bringToTop` raises it above the other windows too.
void showHelpWindow(const ProgramResources& resources, bool bringToTop);
