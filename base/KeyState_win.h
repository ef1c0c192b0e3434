#pragma once
#include <windows.h>

// The one reader of the keyboard's state, in its two senses.

// Down as this thread's input stood when the message now being handled was
// made: what a key or click handler must read, so a key let go since does
// not count.
inline bool wasKeyDownAtMessage(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Down on the keyboard right now, whichever program has the focus: what a
// loop that runs while a key is held must read, and what a press must read
// when a key typed into another program may never reach this thread's own
// state (Wine).
inline bool isKeyDownNow(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }
