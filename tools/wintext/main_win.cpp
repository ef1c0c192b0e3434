// Prints the text of the edit control in another program's top-level window,
// for the end-to-end tests, which see windows through X11 and cannot read a
// Win32 control:
//   zavel_wintext TITLE
// Several top-level windows may carry the title (hidden ones too): the first
// one with an edit control is read, and its text printed in UTF-8. Exits
// with 1 when there is none.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/WideText_win.h"

namespace {

HWND findEditControl(const std::wstring& title) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, nullptr, title.c_str())) != nullptr) {
        HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
        if (edit) return edit;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zavel_wintext TITLE\n");
        return 2;
    }
    HWND edit = findEditControl(toWide(argv[1]));
    if (!edit) return 1;
    // WM_GETTEXT crosses the process boundary with its buffer, for edit
    // controls as for any window.
    const LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    std::fputs(fromWide(text.data()).c_str(), stdout);  // UTF-8, as the scripts read it
    return 0;
}
