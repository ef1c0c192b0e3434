// Layout files and the path listing.
#include "app/ViewManager_win.h"

void ViewManager::listPaths() {}
bool ViewManager::loadLayout(const char*) { return false; }
void ViewManager::saveLayout(bool) {}
