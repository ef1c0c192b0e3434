// Prints the text of the edit control in another program's top-level window,
// for the end-to-end tests, which see windows through X11 and cannot read a
// Win32 control:
//   zavel_wintext TITLE
// Several top-level windows may carry the title (hidden ones too): the first
// one with an edit control is read. Exits with 1 when there is none.
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

HWND findEditControl(const char* title) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, nullptr, title)) != nullptr) {
        HWND edit = FindWindowExA(window, nullptr, "Edit", nullptr);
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
    HWND edit = findEditControl(argv[1]);
    if (!edit) return 1;
    // WM_GETTEXT crosses the process boundary with its buffer, for edit
    // controls as for any window.
    const LRESULT length = SendMessageA(edit, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(edit, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    std::fputs(text.data(), stdout);
    return 0;
}
