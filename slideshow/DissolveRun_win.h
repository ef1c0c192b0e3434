#pragma once
#include <windows.h>

#include "image/ImageData.h"

// One dissolve in progress: the window fading in, its three 24-bit pictures
// and how far it has come. The target is kept by its window, never by its
// view: the view may be closed while the dissolve runs.
struct DissolveRun {
    HWND target = nullptr;  // null while no dissolve runs
    ImagePtr from;          // the screen as it was at the target's place
    ImagePtr to;            // the target's own picture
    ImagePtr frame;         // receives each blended frame
    int stepIndex = 0;      // frames shown so far
    int framesLog2 = 0;     // taken at the start, so a change of the setting cannot break a run
};
