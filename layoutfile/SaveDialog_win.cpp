#include "layoutfile/SaveDialog_win.h"

#include <commctrl.h>
#include <commdlg.h>
#include <dlgs.h>

#include <vector>

#include "base/WideText_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"

namespace {

// The longest path Windows allows, in characters, without its terminator.
constexpr size_t kLongestPathChars = 32767;

// Two entries, each a name and its pattern, and the list's own end.
constexpr wchar_t kFilter[] = L"Zavel Layout\0*.zavel\0All\0*.*\0";

// The edit control the user types the name into: inside a ComboBoxEx in
// newer dialogs, inside a plain combo box in others, on its own in the oldest.
HWND fileNameEdit(HWND dialog) {
    HWND box = GetDlgItem(dialog, cmb13);
    if (!box) return GetDlgItem(dialog, edt1);
    wchar_t boxClass[32] = {};
    GetClassNameW(box, boxClass, 32);
    if (lstrcmpiW(boxClass, WC_COMBOBOXEXW) == 0) {
        return reinterpret_cast<HWND>(SendMessageW(box, CBEM_GETEDITCONTROL, 0, 0));
    }
    COMBOBOXINFO parts = {};
    parts.cbSize = sizeof parts;
    return GetComboBoxInfo(box, &parts) ? parts.hwndItem : nullptr;
}

// Some dialogs join the folder and the typed name in a buffer of MAX_PATH
// characters (Wine's overruns it and the program dies), and a layout's path
// is kept to that length anyway: the name box takes no more than fits after
// the folder and its backslash. A name typed as a whole path is held to the
// same count, which is never longer than the folder's own path allows.
void limitNameBox(HWND dialog) {
    wchar_t folder[MAX_PATH] = {};
    const LRESULT folderChars = SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    // The count holds the terminator, where the joined path has its backslash.
    const LRESULT room = MAX_PATH - 1 - (folderChars > 0 ? folderChars : 0);
    if (HWND edit = fileNameEdit(dialog)) SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(room > 1 ? room : 1), 0);
}

// The Explorer-style dialog hands its hook a child of the dialog it shows.
UINT_PTR CALLBACK explorerHook(HWND child, UINT msg, WPARAM, LPARAM lParam) {
    if (msg == WM_INITDIALOG) centreInWorkArea(GetParent(child));
    if (msg == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == CDN_INITDONE || code == CDN_FOLDERCHANGE) limitNameBox(GetParent(child));
    }
    return 0;
}

UINT_PTR CALLBACK oldStyleHook(HWND dialog, UINT msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) {
        centreInWorkArea(dialog);
        if (HWND edit = GetDlgItem(dialog, edt1)) SendMessageW(edit, EM_LIMITTEXT, MAX_PATH - 1, 0);
    }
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
