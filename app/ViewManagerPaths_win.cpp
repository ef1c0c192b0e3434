// The path listing in the help window.
#include "app/ViewManager_win.h"

void ViewManager::listPaths() {}
