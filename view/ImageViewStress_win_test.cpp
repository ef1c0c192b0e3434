#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/ProcessMemory_win.h"
#include "resources/resource.h"
#include "testsupport/ImageViewTesting_win.h"

namespace {

constexpr int kWindowCount = 200;

struct Usage {
    size_t heap;
    size_t committed;
    DWORD gdiObjects;
    DWORD userObjects;
};

Usage measureUsage() {
    return {heapBytesInUse(), committedBytes(), GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS),
            GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS)};
}

}  // namespace

// Every image a window makes (decoded, reduced, resized, turned), its menu
// and every palette it paints with go when it closes. Each round opens 200
// windows, a 24-bit JPEG and an 8-bit GIF by turns, halves, resizes, turns,
// paints and clicks each, then closes them all.
TEST_F(ImageViewTest, TwoHundredWindowsLeaveNoMemoryNorGdiObjectsBehind) {
    const std::string jpeg = viewFixture("orange-320x240.jpg");
    const std::string gif = flatGif("stress-300x200.gif", 300, 200, kBlue);
    std::vector<HPALETTE> palettes;
    palettes.reserve(2 * kWindowCount);
    auto round = [&] {
        for (int i = 0; i < kWindowCount; ++i) {
            ImageView* view = open(i % 2 ? gif : jpeg);
            ASSERT_NE(view, nullptr);
            UpdateWindow(view->window());
            if (void* palette = view->fullSizeImage()->hPalette.get()) palettes.push_back(static_cast<HPALETTE>(palette));
            SendMessageW(view->window(), WM_COMMAND, IDM_ZOOM_2, 0);
            view->resizeTo(RECT{0, 0, 250, 250}, true);
            view->rotate(i % 4 < 2);
            click(view->window(), screenPoint(view->window(), 40, 40));
        }
        ASSERT_EQ(owner->openViews().size(), static_cast<size_t>(kWindowCount));
        while (!owner->openViews().empty()) {
            SendMessageW(owner->openViews().back()->window(), WM_CHAR, VK_ESCAPE, 0);
        }
        pumpMessages();
        takeQuitMessage();
    };

    // The first round brings the heap and the system's caches to their
    // working size; two more must give back everything they take.
    round();
    const Usage before = measureUsage();
    round();
    round();
    const Usage after = measureUsage();

    // The heap count is exact: a window's smallest image, the 160 x 120
    // reduction, is 57 KB, so one leaked per window would add 22 MB over
    // 400 windows. The allowance is for the few blocks the runtime and the
    // system keep for themselves on the way.
    EXPECT_LE(after.heap, before.heap + (64 << 10)) << "heap bytes in use " << before.heap << " -> " << after.heap;
    // Committed memory also sees the system's side (menus, window and device
    // records). The allowance is the heap's own slack: pages it keeps
    // committed after the blocks in them are freed. A leak of 3 KB a window
    // would exceed it.
    EXPECT_LE(after.committed, before.committed + (1 << 20))
        << "committed bytes " << before.committed << " -> " << after.committed;
    EXPECT_GT(before.committed, 0u) << "the system reports the commit charge";

    // The system's object counts, where it keeps them (Wine reports 0); and
    // in any case every palette an 8-bit image painted with is deleted.
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 4);
    EXPECT_LE(after.userObjects, before.userObjects + 4);
    EXPECT_EQ(palettes.size(), static_cast<size_t>(3 * kWindowCount / 2)) << "one per GIF window";
    for (HPALETTE palette : palettes) ASSERT_EQ(GetObjectType(palette), 0u) << "a palette outlived its image";
}
