#include "layoutfile/SaveDialog_win.h"

#include <gtest/gtest.h>
#include <commdlg.h>
#include <dlgs.h>

#include <string>

#include "base/LongPath_win.h"
#include "base/WideText_win.h"
#include "testsupport/WinTestSupport_win.h"

namespace {

// What the timer does to the open dialog, one step per tick: a timer
// procedure has no context of its own, so the walk lives here.
struct DialogWalk {
    std::wstring folder;       // where the dialog is sent first
    int ticks = 0;
    int step = 0;
    int typedCharsKept = -1;   // what the name box held after 300 keys
};
DialogWalk walk;

BOOL CALLBACK keepVisibleEdit(HWND child, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Edit") == 0 && IsWindowVisible(child)) *reinterpret_cast<HWND*>(found) = child;
    return TRUE;
}

// The one edit box a user sees in the save dialog: the one taking the name.
HWND nameEdit(HWND dialog) {
    HWND found = nullptr;
    EnumChildWindows(dialog, keepVisibleEdit, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring folderShown(HWND dialog) {
    wchar_t folder[MAX_PATH] = {};
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    return folder;
}

void pressOk(HWND dialog) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

void CALLBACK stepThroughDialog(HWND, UINT, UINT_PTR, DWORD) {
    ++walk.ticks;
    HWND dialog = FindWindowW(L"#32770", kSaveLayoutTitle);
    if (!dialog) return;
    if (walk.step == 0) {  // go to the deep folder, as a user typing its path would
        SetWindowTextW(nameEdit(dialog), walk.folder.c_str());
        pressOk(dialog);
        walk.step = 1;
    } else if (walk.step == 1 && folderShown(dialog) == walk.folder) {
        HWND edit = nameEdit(dialog);
        SetWindowTextW(edit, L"");
        for (int i = 0; i < 300; ++i) SendMessageW(edit, WM_CHAR, L'n', 1);
        walk.typedCharsKept = GetWindowTextLengthW(edit);
        pressOk(dialog);
        walk.step = 2;
    } else if (walk.ticks > 300) {  // never hang the run on a dialog that went astray
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

// A folder whose path is about 200 characters long.
std::wstring deepFolder() {
    const std::string base = temporaryFolder();
    const std::string path = base + std::string(200 - base.size(), 'd');
    CreateDirectoryW(systemPath(path).c_str(), nullptr);
    return toWide(path);
}

}  // namespace

// Typed past what fits beside its folder, a name used to overrun the
// dialog's own path buffer and end the program; the box now stops taking
// keys where the joined path would pass MAX_PATH, and the dialog answers.
TEST(SaveDialog, ANameTooLongForItsFolderStopsWhereThePathWouldPassMaxPath) {
    walk = DialogWalk{};
    walk.folder = deepFolder();
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, stepThroughDialog);
    OsVersionInfo version = {};
    version.dwPlatformId = VER_PLATFORM_WIN32_NT;
    version.dwMajorVersion = 10;
    std::string chosen;
    const bool saved = askLayoutPath(nullptr, GetModuleHandleW(nullptr), version, false, chosen);
    KillTimer(nullptr, timer);

    ASSERT_EQ(walk.step, 2) << "the dialog never reached the deep folder";
    const int roomBesideFolder = MAX_PATH - 1 - static_cast<int>(walk.folder.size()) - 1;
    EXPECT_EQ(walk.typedCharsKept, roomBesideFolder);
    ASSERT_TRUE(saved);
    const std::wstring path = toWide(chosen);
    EXPECT_EQ(path.substr(0, walk.folder.size()), walk.folder);
    EXPECT_LE(path.size(), static_cast<size_t>(MAX_PATH - 1));
}
