// Layout files: saving, reopening and consolidating an arrangement.
#include "app/ViewManager_win.h"

bool ViewManager::loadLayout(const char*) { return false; }
void ViewManager::saveLayout(bool) {}
