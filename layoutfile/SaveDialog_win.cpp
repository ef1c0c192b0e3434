#include "layoutfile/SaveDialog_win.h"

#include <commdlg.h>

#include <vector>

#include "base/WideText_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

namespace {

// The longest path Windows allows, in characters, without its terminator.
constexpr size_t kLongestPathChars = 32767;

// Two entries, each a name and its pattern, and the list's own end.
constexpr wchar_t kFilter[] = L"Zavel Layout\0*.zavel\0All\0*.*\0";

// The Explorer-style dialog hands its hook a child of the dialog it shows.
UINT_PTR CALLBACK explorerHook(HWND child, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) centreInWorkArea(GetParent(child));
    return 0;
}

UINT_PTR CALLBACK oldStyleHook(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) centreInWorkArea(dialog);
    return 0;
}

}  // namespace

bool askLayoutPath(HWND owner, HINSTANCE instance, const OsVersionInfo& version, bool consolidate,
                   std::string& path) {
    // Room for the longest path Windows allows: the dialog lets the user
    // type past MAX_PATH, and a name longer than the buffer must not reach
    // past it.
    std::vector<wchar_t> chosen(kLongestPathChars + 1, L'\0');
    OPENFILENAMEW dialog = {};
    const bool isNt = version.dwPlatformId == VER_PLATFORM_WIN32_NT;
    // Systems before 5.0 know only the shorter form of the structure.
    dialog.lStructSize = isNt && version.dwMajorVersion > 4 ? sizeof dialog : OPENFILENAME_SIZE_VERSION_400W;
    dialog.hwndOwner = owner;
    dialog.hInstance = instance;
    dialog.lpstrFilter = kFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen.data();
    dialog.nMaxFile = static_cast<DWORD>(chosen.size());
    dialog.lpstrTitle = consolidate ? kConsolidateTitle : kSaveLayoutTitle;
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK | OFN_NONETWORKBUTTON;
    if (isNt) dialog.Flags |= OFN_EXPLORER;
    dialog.lpfnHook = isNt ? explorerHook : oldStyleHook;
    if (!GetSaveFileNameW(&dialog)) return false;  // a cancel and a failure end alike
    path = fromWide(chosen.data());
    return true;
}
