#pragma once
#include <windows.h>

#include <cstdint>

// A GIF built into the program: its bytes stay in the locked resource for the
// whole run.
struct BuiltinGif {
    const uint8_t* data = nullptr;
    int size = 0;
};

// Finds and locks a GIF resource of the program; empty when there is none.
BuiltinGif lockGifResource(HINSTANCE instance, int id);
