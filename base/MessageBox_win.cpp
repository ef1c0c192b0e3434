/*
 * Converts both texts to wide strings that live until MessageBoxW returns.
 */
#include "base/MessageBox_win.h"

#include "base/WideText_win.h"

int messageBox(HWND owner, std::string_view text, std::string_view caption, UINT type) {
    return MessageBoxW(owner, toWide(text).c_str(), toWide(caption).c_str(), type);
}
