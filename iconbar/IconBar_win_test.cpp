// The icon bar as its owner sees it: a real bar window, real messages, and
// the owner's calls that come out.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "iconbar/IconBarNames.h"
#include "iconbar/IconBarTesting_win.h"

namespace {

// Bytes placed so that the first byte past them is on a page that cannot be
// read: a copy that reads one byte too far crashes the test.
class GuardedBytes {
public:
    // Commits two pages, closes the second, and copies the bytes so that the last one ends the
    // first page: 14 bytes on a 4096-byte page start at offset 4082. The bytes must fit in one
    // page. With no bytes, data() points at the closed page itself, so reading even one byte
    // faults.
    explicit GuardedBytes(const std::string& bytes) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page = info.dwPageSize;
        base = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        // VirtualProtect fails when it gets no place to store the old protection, so `old` is
        // needed although nothing reads it.
        VirtualProtect(base + page, page, PAGE_NOACCESS, &old);
        start = base + page - bytes.size();
        bytes.copy(start, bytes.size());
    }
    // MEM_RELEASE takes the address VirtualAlloc returned and a size of zero, which is why `base`
    // is kept apart from `start`.
    ~GuardedBytes() { VirtualFree(base, 0, MEM_RELEASE); }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    char* data() const { return start; }

private:
    size_t page = 0;
    char* base = nullptr;
    char* start = nullptr;
};

}  // namespace

TEST_F(IconBarTest, ShowsAsA528By16StripAtTheTopCentreOfTheWorkArea) {
    const RECT area = workArea();
    const RECT r = windowRect(window());
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(rectWidth(r), 528);
    EXPECT_EQ(rectHeight(r), 16);
    // Centring on area.right alone holds for a work area that begins at x = 0: a right edge of
    // 1920 puts the bar at 696.
    EXPECT_EQ(r.left, (area.right - 528) / 2);
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(FindWindowW(kIconBarClass, kIconBarTitle), window()) << "a second start finds the bar by these";
    EXPECT_NE(GetWindowLongPtrW(window(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(IconBarTest, ClicksRaiseOneEventWithTheModeOfButtonAndShift) {
    struct Case {
        const char* name;
        UINT down, up;
        WPARAM keys;
        ButtonMode mode;
    };
    // Shift travels as MK_SHIFT in the mouse message's own key flags, so the cases need no change
    // to the keyboard state.
    const Case cases[] = {
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, 0, kLeftClick},
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, 0, kRightClick},
        {"Shift and left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_SHIFT, kShiftLeftClick},
        {"Shift and right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_SHIFT, kShiftRightClick},
    };
    const POINT at = middleOf(kActualSizeButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        send(c.down, at, c.keys);
        EXPECT_TRUE(calls().empty()) << "a plain button acts on its release";
        send(c.up, at, c.keys);
        // Comparing the whole list also catches a second call or one left over from the press.
        EXPECT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kActualSizeButton), c.mode)});
    }
}

TEST_F(IconBarTest, PressesThatEndElsewhereOrTwiceActOnce) {
    const POINT rotate = middleOf(kRotateButton);
    const POINT center = middleOf(kCenterButton);
    // A button's `right` is exclusive: the column at that x no longer belongs to it, so a release
    // there ends over no button.
    const POINT rightEdgeOfRotate{kStripColumns[kRotateButton].right, 8};

    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, center);
    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, rightEdgeOfRotate);
    EXPECT_TRUE(calls().empty()) << "released over another button or over no button";

    // The class takes double clicks, which the bar leaves alone.
    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, rotate);
    // Windows sends the second press of a double click as this message in place of WM_LBUTTONDOWN.
    // As the bar takes no press from it, the release that follows has nothing to complete, and the
    // two clicks give one call.
    send(WM_LBUTTONDBLCLK, rotate);
    send(WM_LBUTTONUP, rotate);
    EXPECT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kRotateButton), kLeftClick)});
}

TEST_F(IconBarTest, ARepeatButtonFiresOnThePressAndEveryTickUntilReleased) {
    const POINT at = middleOf(kPushApartButton);
    send(WM_LBUTTONDOWN, at);
    ASSERT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kPushApartButton), kLeftClick)});
    // The press has already raised one call, so three ticks bring the total to four.
    for (int tick = 0; tick < 3; ++tick) timer(kRepeatTimer);
    EXPECT_EQ(calls().size(), 4u);
    send(WM_LBUTTONUP, at);
    // Stopping a Windows timer does not remove a WM_TIMER already in the queue, so a tick can
    // still arrive after the release and must find no held button.
    timer(kRepeatTimer);
    EXPECT_EQ(calls(), std::vector<OwnerCall>(4, buttonCall(commandOf(kPushApartButton), kLeftClick)))
        << "the release and later ticks add nothing";
}

TEST_F(IconBarTest, TheMenuButtonActsOnThePressAndItsReleaseRaisesNothing) {
    const POINT at = middleOf(kMenuButton);
    send(WM_LBUTTONDOWN, at);
    EXPECT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kMenuButton), kLeftClick)});
    // The list is not cleared after the press, so a size still at one shows that the release added
    // nothing.
    send(WM_LBUTTONUP, at);
    EXPECT_EQ(calls().size(), 1u);
}

TEST_F(IconBarTest, InactiveButtonsIgnoreLeftClicksButNotRightClicksOrRepeats) {
    const int tab = kTabButton;
    // A repeat button acts on its press and is exempt from the inactive rule, unlike the plain tab
    // button, so its left click is expected below even while it is inactive.
    const int pushApart = kPushApartButton;
    bar->deactivateButton(tab);
    bar->deactivateButton(pushApart);

    send(WM_LBUTTONDOWN, middleOf(tab));
    send(WM_LBUTTONUP, middleOf(tab));
    EXPECT_TRUE(calls().empty());
    send(WM_RBUTTONDOWN, middleOf(tab));
    send(WM_RBUTTONUP, middleOf(tab));
    send(WM_LBUTTONDOWN, middleOf(pushApart));
    send(WM_LBUTTONUP, middleOf(pushApart));
    EXPECT_EQ(calls(), (std::vector<OwnerCall>{buttonCall(commandOf(kTabButton), kRightClick),
                                                    buttonCall(commandOf(kPushApartButton), kLeftClick)}));

    calls().clear();
    // Activating the button again must restore the left click that was ignored above.
    bar->activateButton(tab);
    send(WM_LBUTTONDOWN, middleOf(tab));
    send(WM_LBUTTONUP, middleOf(tab));
    EXPECT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kTabButton), kLeftClick)});
}

TEST_F(IconBarTest, DraggingFromTheGripOrFromNoButtonMovesTheBarAndSnapsItToTheTop) {
    struct Case {
        const char* name;
        POINT grab;    // client point pressed
        int wantedTop; // the top the pointer asks for
        int top;       // where the bar ends up
    };
    const POINT grip = middleOf(kGripButton);
    const POINT rightEdgeOfTab{kStripColumns[kTabButton].right, 8};
    // Together the grip cases fix the snap distance: a top of 5 is kept, while 4 or less, negative
    // values included, becomes 0. The last two cases grab spots that belong to no button, and
    // these move the bar just as the grip does.
    const Case cases[] = {
        {"grip, well below the top", grip, 40, 40},
        {"grip, five below the top", grip, 5, 5},
        {"grip, four below the top", grip, 4, 0},
        {"grip, at the top", grip, 0, 0},
        {"grip, above the top", grip, -6, 0},
        {"column at a button's right edge", rightEdgeOfTab, 30, 30},
        {"bottom row", {100, 15}, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bar is not put back between cases, so the horizontal check is relative to where the
        // last drag left it; the seven drags shift it 210 pixels left in all. The expected top is
        // absolute and does not depend on the previous case.
        const RECT before = windowRect(window());
        const POINT from = screenPoint(window(), c.grab.x, c.grab.y);
        // The grabbed point stays under the pointer during a move, so the pointer's target is the
        // wanted top plus the grab offset. For the bottom row, a top of 20 grabbed at y = 15 means
        // dragging to y = 35.
        const POINT to{from.x - 30, c.wantedTop + c.grab.y};
        drag(window(), from, to);
        const RECT after = windowRect(window());
        EXPECT_EQ(after.left, before.left - 30);
        EXPECT_EQ(after.top, c.top);
        EXPECT_EQ(rectWidth(after), 528);
        EXPECT_EQ(rectHeight(after), 16);
        EXPECT_TRUE(calls().empty()) << "a move raises nothing";
        EXPECT_EQ(GetCapture(), nullptr) << "the release lets the mouse go";
    }
}

TEST_F(IconBarTest, ARightReleaseOverNoButtonMinimisesTheBar) {
    // Row 15 is the last of the strip's 16 rows and lies below the buttons, so both the press and
    // the release hit none.
    send(WM_RBUTTONDOWN, {100, 15});
    EXPECT_FALSE(IsIconic(window())) << "the right button never moves the bar";
    send(WM_RBUTTONUP, {100, 15});
    EXPECT_TRUE(IsIconic(window()));
    EXPECT_TRUE(calls().empty());
}

TEST_F(IconBarTest, LosingTheFocusLetsGoOfAHeldRepeatButton) {
    const POINT at = middleOf(kPullTogetherButton);
    send(WM_LBUTTONDOWN, at);
    // The focus goes while the button is still down. The tick and the release that follow must
    // both find nothing held, which leaves only the call made by the press.
    SendMessageW(window(), WM_KILLFOCUS, 0, 0);
    timer(kRepeatTimer);
    send(WM_LBUTTONUP, at);
    EXPECT_EQ(calls(), std::vector<OwnerCall>{buttonCall(commandOf(kPullTogetherButton), kLeftClick)});
    // A capture kept after the focus is lost would go on steering mouse input to the bar.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(IconBarTest, OtherMessagesReachTheOwnerAsItsTypedCalls) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wp;
        LPARAM lp;
        std::vector<OwnerCall> wanted;
    };
    // Several cases check what is left out. The timer's 77 does not reach the owner, and a command
    // from an accelerator carries 1 in the high word of wParam, of which only the low word, 40011,
    // is passed on. WM_CHAR raises nothing, since its WM_KEYDOWN was already reported and the key
    // would otherwise count twice.
    const Case cases[] = {
        {"the owner's timer", WM_TIMER, 3, 77, {timerCall(3)}},
        {"the dissolve's timer", WM_TIMER, 4, 0, {timerCall(4)}},
        {"a key with its key data", WM_KEYDOWN, 'F', 0x210001, {keyCall('F', 0x210001)}},
        {"a character, made from a key already passed on", WM_CHAR, 'f', 0x210001, {}},
        {"a menu command", WM_COMMAND, 40011, 0, {menuCall(40011)}},
        {"a menu command from an accelerator", WM_COMMAND, MAKEWPARAM(40011, 1), 0, {menuCall(40011)}},
        {"the settings broadcast", kSettingsChangedMessage, 1, 2, {settingsCall(1, 2)}},
        {"the broadcast to another subscriber", kSettingsChangedMessage, 7, 0, {settingsCall(7, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        EXPECT_EQ(SendMessageW(window(), c.message, c.wp, c.lp), 0);
        EXPECT_EQ(calls(), c.wanted);
    }
    calls().clear();
    // These three ids drive the bar's own hover, tooltip and repeat work, so they must stay
    // distinct from the owner's ids, such as 3 and 4 above.
    for (int own : {kHoverTimer, kTooltipTimer, kRepeatTimer}) timer(own);
    EXPECT_TRUE(calls().empty()) << "the bar's own timers stay with it";
    EXPECT_EQ(SendMessageW(window(), WM_MOUSEACTIVATE, 0, 0), 0);
}

TEST_F(IconBarTest, AHandedOverPathArrivesOnceFromTheQueueAndNeverPastTheData) {
    struct Case {
        const char* name;
        std::string bytes;  // what the sender's buffer holds, all of it inside cbData
        bool hasData;
        std::vector<OwnerCall> wanted;
    };
    // The path ends at the first NUL or at cbData, whichever comes first. The first case counts 13
    // characters and their NUL; the third has 8 characters, a NUL and 4 bytes that must be
    // dropped. An empty path is not passed on at all.
    const Case cases[] = {
        {"ended by a NUL", std::string("C:\\pics\\a.gif", 14), true, {fileCall("C:\\pics\\a.gif")}},
        {"no NUL inside the data", "C:\\pics\\b.gif", true, {fileCall("C:\\pics\\b.gif")}},
        {"a NUL before the end", std::string("C:\\c.gif\0junk", 13), true, {fileCall("C:\\c.gif")}},
        {"no bytes", "", true, {}},
        {"no data", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls().clear();
        // Without a NUL in the data, a copy that looks for one beyond cbData runs into the closed
        // page and crashes here.
        GuardedBytes buffer(c.bytes);
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(c.bytes.size());
        data.lpData = c.hasData ? buffer.data() : nullptr;
        // WM_COPYDATA lends its buffer only for the length of the call, so the bar has to copy the
        // path before it returns.
        EXPECT_EQ(SendMessageW(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
        EXPECT_TRUE(calls().empty()) << "the sender returns before the path is passed on";
        pumpMessages();
        EXPECT_EQ(calls(), c.wanted);
    }
    calls().clear();
    // The path comes from the bar's own queue of strings, not from the message, so an lParam like
    // this one must never be followed as a pointer.
    PostMessageW(window(), kDeferredPathMessage, 0, 0x1234);
    pumpMessages();
    EXPECT_TRUE(calls().empty()) << "a deferral nobody handed over carries no path";
}

TEST_F(IconBarTest, DroppedFilesArriveOnePathEachInOrderWhateverTheirLength) {
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        // The three long paths have 609, 706 and 803 characters, well beyond MAX_PATH (260), so a
        // fixed buffer of that size would cut them.
        paths.push_back("C:\\" + std::string(600 + 97 * i, static_cast<char>('a' + i)) + "\\" + std::to_string(i) +
                        ".gif");
    }
    // A short path after long ones would show any characters left over from a reused buffer.
    paths.push_back("C:\\short.gif");
    SendMessageW(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths, {10, 8})), 0);
    std::vector<OwnerCall> wanted;
    for (const std::string& p : paths) wanted.push_back(fileCall(p));
    EXPECT_EQ(calls(), wanted);
}

TEST_F(IconBarTest, CallsWhileThereIsNoOwnerAreDropped) {
    bar->setOwner(nullptr);
    // The menu button acts on its press, so this single message is enough to try a click without
    // an owner.
    send(WM_LBUTTONDOWN, middleOf(kMenuButton));
    SendMessageW(window(), WM_KEYDOWN, 'F', 0);
    timer(3);
    SendMessageW(window(), WM_COMMAND, 40011, 0);
    SendMessageW(window(), kSettingsChangedMessage, 1, 2);
    SendMessageW(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop({"C:\\dropped.gif"}, {10, 8})), 0);
    bar->setOwner(&owner);
    EXPECT_TRUE(calls().empty());
}

TEST_F(IconBarTest, DestructionTakesBothWindowsAndClassesAway) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // The tooltip window must exist at this point, or finding none at the end would prove nothing.
    ASSERT_NE(FindWindowW(kTooltipClass, nullptr), nullptr);
    // The five bytes hold the path without its NUL.
    const COPYDATASTRUCT pending{0, 5, const_cast<char*>("a.gif")};
    SendMessageW(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&pending));
    // The bar goes before any message is pumped, so the path is still waiting; the pump afterwards
    // would deliver whatever had survived.
    bar.reset();
    pumpMessages();
    EXPECT_TRUE(calls().empty()) << "a path still queued goes with the bar";
    EXPECT_EQ(FindWindowW(kIconBarClass, kIconBarTitle), nullptr);
    EXPECT_EQ(FindWindowW(kTooltipClass, nullptr), nullptr);
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    // Windows refuses to unregister a class that still has windows, so each class can only be gone
    // if its window was destroyed first.
    EXPECT_FALSE(GetClassInfoExW(instance, kTooltipClass, &info));
    EXPECT_FALSE(GetClassInfoExW(instance, kIconBarClass, &info));
}
