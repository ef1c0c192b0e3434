#pragma once
#include "view/ProgramResources_win.h"

// The built-in images, the cursors and the hidden help window, loaded and
// made once per test program, as start-up does.
const ProgramResources& programResources();
