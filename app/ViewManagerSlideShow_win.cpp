// The slide show, image cycling and the dissolve.
#include "app/ViewManager_win.h"

void ViewManager::cycleImages(ImageView*, bool, bool) {}
void ViewManager::toggleSlideShow() {}
void ViewManager::startDissolve() {}
