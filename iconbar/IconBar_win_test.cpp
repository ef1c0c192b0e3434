// The icon bar as its owner sees it: a real bar window, real messages, and
// the events that come out.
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
    explicit GuardedBytes(const std::string& bytes) {
        SYSTEM_INFO info;
        GetSystemInfo(&info);
        page = info.dwPageSize;
        base = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old;
        VirtualProtect(base + page, page, PAGE_NOACCESS, &old);
        start = base + page - bytes.size();
        bytes.copy(start, bytes.size());
    }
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
    EXPECT_EQ(r.left, (area.right - 528) / 2);
    EXPECT_TRUE(IsWindowVisible(window()));
    EXPECT_EQ(FindWindowA(kIconBarClass, kIconBarTitle), window()) << "a second start finds the bar by these";
    EXPECT_NE(GetWindowLongPtrA(window(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(IconBarTest, ClicksRaiseOneEventWithTheModeOfButtonAndShift) {
    struct Case {
        const char* name;
        UINT down, up;
        WPARAM keys;
        int mode;
    };
    const Case cases[] = {
        {"left", WM_LBUTTONDOWN, WM_LBUTTONUP, 0, kLeftClick},
        {"right", WM_RBUTTONDOWN, WM_RBUTTONUP, 0, kRightClick},
        {"Shift and left", WM_LBUTTONDOWN, WM_LBUTTONUP, MK_SHIFT, kShiftLeftClick},
        {"Shift and right", WM_RBUTTONDOWN, WM_RBUTTONUP, MK_SHIFT, kShiftRightClick},
    };
    const POINT at = middleOf(buttonNamed("size-1:1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        send(c.down, at, c.keys);
        EXPECT_TRUE(events.empty()) << "a plain button acts on its release";
        send(c.up, at, c.keys);
        EXPECT_EQ(events, std::vector<BarEventRecord>{buttonEvent(c.mode, kCommandActualSize)});
    }
}

TEST_F(IconBarTest, PressesThatEndElsewhereOrTwiceActOnce) {
    const POINT rotate = middleOf(buttonNamed("rotate"));
    const POINT center = middleOf(buttonNamed("center"));
    const POINT rightEdgeOfRotate{kButtonBindings[buttonNamed("rotate")].right, 8};

    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, center);
    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, rightEdgeOfRotate);
    EXPECT_TRUE(events.empty()) << "released over another button or over no button";

    // The class takes double clicks, which the bar leaves alone.
    send(WM_LBUTTONDOWN, rotate);
    send(WM_LBUTTONUP, rotate);
    send(WM_LBUTTONDBLCLK, rotate);
    send(WM_LBUTTONUP, rotate);
    EXPECT_EQ(events, std::vector<BarEventRecord>{buttonEvent(kLeftClick, kCommandRotate)});
}

TEST_F(IconBarTest, ARepeatButtonFiresOnThePressAndEveryTickUntilReleased) {
    const POINT at = middleOf(buttonNamed("push-apart"));
    send(WM_LBUTTONDOWN, at);
    ASSERT_EQ(events, std::vector<BarEventRecord>{buttonEvent(kLeftClick, kCommandPushApart)});
    for (int tick = 0; tick < 3; ++tick) timer(kRepeatTimer);
    EXPECT_EQ(events.size(), 4u);
    send(WM_LBUTTONUP, at);
    timer(kRepeatTimer);
    EXPECT_EQ(events, std::vector<BarEventRecord>(4, buttonEvent(kLeftClick, kCommandPushApart)))
        << "the release and later ticks add nothing";
}

TEST_F(IconBarTest, TheMenuButtonActsOnThePressAndItsReleaseRaisesNothing) {
    const POINT at = middleOf(buttonNamed("menu"));
    send(WM_LBUTTONDOWN, at);
    EXPECT_EQ(events, std::vector<BarEventRecord>{buttonEvent(kLeftClick, kCommandMenu)});
    send(WM_LBUTTONUP, at);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(IconBarTest, InactiveButtonsIgnoreLeftClicksButNotRightClicksOrRepeats) {
    const int tab = buttonNamed("tab");
    const int pushApart = buttonNamed("push-apart");
    bar->deactivateButton(tab);
    bar->deactivateButton(pushApart);

    send(WM_LBUTTONDOWN, middleOf(tab));
    send(WM_LBUTTONUP, middleOf(tab));
    EXPECT_TRUE(events.empty());
    send(WM_RBUTTONDOWN, middleOf(tab));
    send(WM_RBUTTONUP, middleOf(tab));
    send(WM_LBUTTONDOWN, middleOf(pushApart));
    send(WM_LBUTTONUP, middleOf(pushApart));
    EXPECT_EQ(events, (std::vector<BarEventRecord>{buttonEvent(kRightClick, kCommandTab),
                                                    buttonEvent(kLeftClick, kCommandPushApart)}));

    events.clear();
    bar->activateButton(tab);
    send(WM_LBUTTONDOWN, middleOf(tab));
    send(WM_LBUTTONUP, middleOf(tab));
    EXPECT_EQ(events, std::vector<BarEventRecord>{buttonEvent(kLeftClick, kCommandTab)});
}

TEST_F(IconBarTest, DraggingFromTheGripOrFromNoButtonMovesTheBarAndSnapsItToTheTop) {
    struct Case {
        const char* name;
        POINT grab;    // client point pressed
        int wantedTop; // the top the pointer asks for
        int top;       // where the bar ends up
    };
    const POINT grip = middleOf(buttonNamed("drag"));
    const POINT rightEdgeOfTab{kButtonBindings[buttonNamed("tab")].right, 8};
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
        const RECT before = windowRect(window());
        const POINT from = screenPoint(window(), c.grab.x, c.grab.y);
        const POINT to{from.x - 30, c.wantedTop + c.grab.y};
        drag(window(), from, to);
        const RECT after = windowRect(window());
        EXPECT_EQ(after.left, before.left - 30);
        EXPECT_EQ(after.top, c.top);
        EXPECT_EQ(rectWidth(after), 528);
        EXPECT_EQ(rectHeight(after), 16);
        EXPECT_TRUE(events.empty()) << "a move raises nothing";
        EXPECT_EQ(GetCapture(), nullptr) << "the release lets the mouse go";
    }
}

TEST_F(IconBarTest, ARightReleaseOverNoButtonMinimisesTheBar) {
    send(WM_RBUTTONDOWN, {100, 15});
    EXPECT_FALSE(IsIconic(window())) << "the right button never moves the bar";
    send(WM_RBUTTONUP, {100, 15});
    EXPECT_TRUE(IsIconic(window()));
    EXPECT_TRUE(events.empty());
}

TEST_F(IconBarTest, LosingTheFocusLetsGoOfAHeldRepeatButton) {
    const POINT at = middleOf(buttonNamed("pull-together"));
    send(WM_LBUTTONDOWN, at);
    SendMessageA(window(), WM_KILLFOCUS, 0, 0);
    timer(kRepeatTimer);
    send(WM_LBUTTONUP, at);
    EXPECT_EQ(events, std::vector<BarEventRecord>{buttonEvent(kLeftClick, kCommandPullTogether)});
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(IconBarTest, OtherMessagesGoToTheOwnerUnchanged) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wp;
        LPARAM lp;
    };
    const Case cases[] = {
        {"the owner's timer", WM_TIMER, 3, 77},
        {"a key", WM_KEYDOWN, 'F', 0x210001},
        {"a character", WM_CHAR, 'f', 0x210001},
        {"a menu command", WM_COMMAND, 40011, 0},
        {"the settings broadcast", kSettingsChangedMessage, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        EXPECT_EQ(SendMessageA(window(), c.message, c.wp, c.lp), 0);
        EXPECT_EQ(events, (std::vector<BarEventRecord>{{kMessageEvent, c.message, c.wp, c.lp, {}}}));
    }
    events.clear();
    for (int own : {kHoverTimer, kTooltipTimer, kRepeatTimer}) timer(own);
    EXPECT_TRUE(events.empty()) << "the bar's own timers stay with it";
    EXPECT_EQ(SendMessageA(window(), WM_MOUSEACTIVATE, 0, 0), 0);
}

TEST_F(IconBarTest, AHandedOverPathArrivesOnceFromTheQueueAndNeverPastTheData) {
    struct Case {
        const char* name;
        std::string bytes;  // what the sender's buffer holds, all of it inside cbData
        bool hasData;
        std::vector<BarEventRecord> wanted;
    };
    const Case cases[] = {
        {"ended by a NUL", std::string("C:\\pics\\a.gif", 14), true, {fileEvent("C:\\pics\\a.gif")}},
        {"no NUL inside the data", "C:\\pics\\b.gif", true, {fileEvent("C:\\pics\\b.gif")}},
        {"a NUL before the end", std::string("C:\\c.gif\0junk", 13), true, {fileEvent("C:\\c.gif")}},
        {"no bytes", "", true, {}},
        {"no data", "", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        GuardedBytes buffer(c.bytes);
        COPYDATASTRUCT data{};
        data.cbData = static_cast<DWORD>(c.bytes.size());
        data.lpData = c.hasData ? buffer.data() : nullptr;
        EXPECT_EQ(SendMessageA(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 0);
        EXPECT_TRUE(events.empty()) << "the sender returns before the path is passed on";
        pumpMessages();
        EXPECT_EQ(events, c.wanted);
    }
    events.clear();
    PostMessageA(window(), kDeferredPathMessage, 0, 0x1234);
    pumpMessages();
    EXPECT_TRUE(events.empty()) << "a deferral nobody handed over carries no path";
}

TEST_F(IconBarTest, DroppedFilesArriveOnePathEachInOrderWhateverTheirLength) {
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        paths.push_back("C:\\" + std::string(600 + 97 * i, static_cast<char>('a' + i)) + "\\" + std::to_string(i) +
                        ".gif");
    }
    paths.push_back("C:\\short.gif");
    SendMessageA(window(), WM_DROPFILES, reinterpret_cast<WPARAM>(makeDrop(paths, {10, 8})), 0);
    std::vector<BarEventRecord> wanted;
    for (const std::string& p : paths) wanted.push_back(fileEvent(p));
    EXPECT_EQ(events, wanted);
}

TEST_F(IconBarTest, EventsBeforeAHandlerIsSetAreDropped) {
    bar->setHandler(nullptr, nullptr);
    send(WM_LBUTTONDOWN, middleOf(buttonNamed("menu")));
    SendMessageA(window(), WM_KEYDOWN, 'F', 0);
    bar->setHandler(record, this);
    EXPECT_TRUE(events.empty());
}

TEST_F(IconBarTest, DestructionTakesBothWindowsAndClassesAway) {
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_NE(FindWindowA(kTooltipClass, nullptr), nullptr);
    const COPYDATASTRUCT pending{0, 5, const_cast<char*>("a.gif")};
    SendMessageA(window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&pending));
    bar.reset();
    pumpMessages();
    EXPECT_TRUE(events.empty()) << "a path still queued goes with the bar";
    EXPECT_EQ(FindWindowA(kIconBarClass, kIconBarTitle), nullptr);
    EXPECT_EQ(FindWindowA(kTooltipClass, nullptr), nullptr);
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    EXPECT_FALSE(GetClassInfoExA(instance, kTooltipClass, &info));
    EXPECT_FALSE(GetClassInfoExA(instance, kIconBarClass, &info));
}
