// The path listing in the help window.
#include <gtest/gtest.h>

#include "resources/resource.h"
#include "base/WideText_win.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

// Reads the edit control back in full, line breaks included, so the test can compare the listing
// exactly.
std::string helpText() {
    HWND edit = GetDlgItem(programResources().helpWindow, IDC_HELP_TEXT);
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(edit)), L'\0');
    // The count includes the terminating null, hence the + 1: for 11 characters it passes 12, and
    // the null lands on the string's own terminator.
    GetWindowTextW(edit, &text[0], static_cast<int>(text.size() + 1));
    return fromWide(text);
}


}  // namespace

TEST_F(ViewManagerTest, CtrlPListsTheProgramFolderAndEveryImageInTheHelpWindow) {
    HWND help = programResources().helpWindow;
    ASSERT_NE(help, nullptr);
    // Each width is a multiple of four, so row padding adds no bytes here.
    const std::string paths[] = {flatGif("list-a.gif", 40, 30, kRed), flatGif("list-b.gif", 8, 2, kRed),
                                 flatGif("list with space.gif", 12, 5, kRed)};
    ImageView* last = nullptr;
    for (const std::string& p : paths) last = open(p);
    ASSERT_NE(last, nullptr);
    // Set before the key press, because the listing reads the folder when it is built.
    owner->executableDirectory = "C:\\programs\\zavel";
    {
        HeldKeys control(false, true);
        // Sent, not posted: the key is handled before the scope releases Control.
        SendMessageW(last->window(), WM_KEYDOWN, 'P', 0);
    }
    // 8-bit rows padded to four bytes: 40 x 30, 8 x 2, 12 x 5.
    const std::string expected = "Executable path:\r\nC:\\programs\\zavel\r\n\r\nImage Paths:\r\n" + paths[0] +
                                 " 1200\r\n" + paths[1] + " 16\r\n" + paths[2] + " 60\r\n";
    EXPECT_EQ(helpText(), expected);
    EXPECT_TRUE(IsWindowVisible(help));
    ShowWindow(help, SW_HIDE);
}
