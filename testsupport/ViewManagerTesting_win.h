#pragma once
// Shared by the tests of the program's operations over its image windows:
// the view manager itself as their owner.
#include "app/ViewManager_win.h"
#include "testsupport/ImageViewTesting_win.h"

using ViewManagerTest = WindowOwnerTest<ViewManager>;
