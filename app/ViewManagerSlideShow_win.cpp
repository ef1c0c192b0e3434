// The slide show, image cycling and the dissolve.
#include "app/ViewManager_win.h"

void ViewManager::cycleImages(ImageView*, bool, bool) {}
void ViewManager::setSlideShow(int) {}
void ViewManager::startDissolve() {}
void ViewManager::onTimer(unsigned) {}
void ViewManager::showSlideShowDialog() {}
void ViewManager::showTransparencyDialog() {}
