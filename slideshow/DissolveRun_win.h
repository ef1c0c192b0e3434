#pragma once
#include <windows.h>

#include "image/ImageData.h"

// The pictures of one dissolve in progress: the window fading in and its
// three 24-bit pictures. How far it has come is the slide show's state
// (SlideShowMachine.h). The target is kept by its window, never by its view:
// the view may be closed while the dissolve runs.
struct DissolveRun {
    HWND target = nullptr;  // null while no dissolve runs
    ImagePtr from;          // the screen as it was at the target's place
    ImagePtr to;            // the target's own picture
    ImagePtr frame;         // receives each blended frame
};
