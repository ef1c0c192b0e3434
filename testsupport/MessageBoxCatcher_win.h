#pragma once
#include <windows.h>

#include <string>
#include <vector>

// While it lives, every message box this thread shows is closed as soon as it
// is activated, and its caption kept: the tests of paths that tell the user
// something see what was said and go on. One at a time.
class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // The captions of the boxes closed so far, in order.
    const std::vector<std::string>& captions() const { return seen; }

private:
    static LRESULT CALLBACK onComputerBasedTraining(int code, WPARAM wp, LPARAM lp);
    HHOOK hook;
    std::vector<std::string> seen;
};
