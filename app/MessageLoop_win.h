#pragma once
#include <windows.h>

// One message taken from the thread's queue: a settings dialog gets the
// messages of its own window and controls with the dialog keyboard; every
// other message is translated (keys become characters) and dispatched.
void handleQueuedMessage(MSG& msg);

// Handles messages until WM_QUIT; returns its exit code.
int runMessageLoop();
