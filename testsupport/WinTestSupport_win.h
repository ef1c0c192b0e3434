#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>


// Dispatches every message waiting for this thread.
void pumpMessages();

// Pumps messages until the condition holds, at most `rounds` times; returns
// whether it came to hold.
template <typename Condition>
bool pumpUntil(Condition condition, int rounds = 200) {
    for (int i = 0; i < rounds; ++i) {
        pumpMessages();
        if (condition()) return true;
        Sleep(5);
    }
    return condition();
}

// The bytes of one of the program's built-in GIF resources.
std::vector<uint8_t> builtinGifBytes(int id);

// A window's (or control's) text in UTF-8, and setting it.
std::string windowText(HWND window);
void setWindowText(HWND window, const std::string& text);

// The system's temporary folder (UTF-8), ending in its separator.
std::string temporaryFolder();

// An empty folder of this name (UTF-8) in the temporary folder, ending in
// its separator; the files an earlier run left there are removed.
std::string freshFolder(const std::string& name);

// Writes bytes to the file at `path` (UTF-8, of any length); false on failure.
bool writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Writes bytes to a fresh file in the temporary folder and returns its path.
std::string writeTempFile(const char* name, const std::vector<uint8_t>& bytes);

// The whole file as it is on disk, or "" when it cannot be read.
std::string readFileText(const std::string& path);

// Removes a WM_QUIT waiting in this thread's queue; true when there was one.
bool takeQuitMessage();

// Sets the modifier keys as the next key message will see them.
class HeldKeys {
public:
    HeldKeys(bool shift, bool control) {
        GetKeyboardState(saved);
        BYTE state[256] = {};
        if (shift) state[VK_SHIFT] = 0x80;
        if (control) state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
    }
    ~HeldKeys() { SetKeyboardState(saved); }
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    BYTE saved[256];
};

// The primary monitor's work area: the one monitor Wine shows here.
RECT workArea();
// The DPI the system reports for the screen (Wine: the prefix's LogPixels).
int screenDpi();
// The client size a dialog laid out in dialog units has at `dpi`, from its
// size measured at 96 DPI: the dialog font, and so every dialog unit, grows
// with the DPI, give or take the rounding of the font's size (a twelfth).
bool isDialogSizeAtDpi(HWND dialog, SIZE measuredAt96, int dpi);
RECT windowRect(HWND window);
