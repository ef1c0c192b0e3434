// The operations over every image window at once.
#include "app/ViewManager_win.h"

void ViewManager::forceLayout(int, bool) {}
void ViewManager::collect(ImageView*) {}
void ViewManager::distribute(ImageView*) {}
void ViewManager::center(ImageView*) {}
void ViewManager::corner(ImageView*) {}
void ViewManager::zoomAll(ImageView*) {}
void ViewManager::actualSizeAll() {}
void ViewManager::fitAll(int) {}
void ViewManager::tileScreen(ImageView*) {}
void ViewManager::tile(const RECT&, bool, ImageView*) {}
void ViewManager::rotateAll(ImageView*, bool) {}
