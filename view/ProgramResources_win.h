#pragma once
#include <windows.h>

#include <cstdint>

// A GIF built into the program: its bytes stay in the locked resource for the
// whole run.
struct BuiltinGif {
    const uint8_t* data = nullptr;
    int size = 0;
};

// The process-wide objects start-up makes once and every window reads.
struct ProgramResources {
    HINSTANCE instance = nullptr;
    HWND helpWindow = nullptr;
    BuiltinGif splashGif;
    BuiltinGif errorGif;
    HCURSOR openHandCursor = nullptr;
    HCURSOR grabCursor = nullptr;
    HCURSOR pointingCursor = nullptr;
};

extern ProgramResources gProgram;

// Finds and locks a GIF resource of the program.
BuiltinGif lockGifResource(HINSTANCE instance, int id);

// The splash and error images and the three cursors, from the program's resources.
void loadProgramResources(HINSTANCE instance);
