#pragma once
// Shared by the tests of the program's operations over its image windows:
// the view manager itself as their owner.
#include "app/ViewManager_win.h"
#include "testsupport/ImageViewTesting_win.h"

using ViewManagerTest = WindowOwnerTest<ViewManager>;

// Pumps messages until every file the manager was asked to open has opened
// (its pictures decode on other threads); false if that takes too long.
inline bool finishOpening(ViewManager& manager) {
    return pumpUntil([&] { return !manager.isOpening(); }, 2000);
}
