#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "base/WakeWindow_win.h"
#include "image/DecodeQueue.h"

// Decodes on worker threads the pictures that are to replace an image
// window's own (a file dropped on it), and hands each to its window on the
// user-interface thread when it arrives: while a large picture decodes, the
// window can still be dragged and the others answer. A window that is gone,
// or that has asked for another picture since, no longer waits for it: the
// picture is dropped. Start-up makes one with the program's resources; it
// outlives every window.
class ReplacementDecoder {
public:
    // Null, after telling the user, when its wake window cannot be made.
    static std::unique_ptr<ReplacementDecoder> create(HINSTANCE instance);
    ReplacementDecoder(const ReplacementDecoder&) = delete;
    ReplacementDecoder& operator=(const ReplacementDecoder&) = delete;

    // Starts decoding `path` for the image window `window`; returns the
    // ticket its picture will come with, through
    // ImageView::takeReplacement, once this thread's message loop comes to
    // the worker's wake.
    uint64_t request(HWND window, std::string path);

    // The pictures requested and neither handed over nor dropped yet.
    size_t waiting() const { return queue->waiting(); }
    // The worker threads alive now.
    size_t runningWorkers() const { return queue->runningWorkers(); }

private:
    ReplacementDecoder() = default;
    // Hands every picture ready in order to the window that asked for it.
    void handOverReady();

    std::deque<HWND> targets;  // the window of each ticket not yet taken, oldest first
    std::unique_ptr<WakeWindow> wakeWindow;
    // Declared after the window: its workers end (a decode under way is
    // waited for, its picture dropped) before the window they wake goes.
    std::unique_ptr<DecodeQueue> queue;
};
