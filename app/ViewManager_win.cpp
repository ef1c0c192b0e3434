#include "app/ViewManager_win.h"

#include <algorithm>

#include "app/Startup_win.h"
#include "app/WindowStack_win.h"
#include "base/MessageBox_win.h"
#include "resources/resource.h"
#include "slideshow/SlideShowTiming.h"

ViewManager::ViewManager(const ProgramResources& programResources, SharedSettings& sharedSettings)
    : resources(&programResources), settings(&sharedSettings) {}

// The decoding workers end first (a decode under way is waited for, its
// picture dropped), then the window they wake. The views go next, then the
// bar, then the menu the bar's window owned. The process ends right after:
// the image windows are not destroyed one by one.
ViewManager::~ViewManager() {
    decodeQueue.reset();
    wakeWindow.reset();
    views.clear();
    if (iconBar) UnregisterHotKey(iconBar->window(), IDM_RELEASE_CLICK_THROUGH);
    iconBar.reset();
}

HWND ViewManager::openImage(const char* path, int showCommand) {
    if (isFull()) {
        refuseWindow();
        return nullptr;
    }
    return adoptView(ImageView::create(this, *resources, *settings, path, showCommand));
}

HWND ViewManager::openDecoded(const char* path, ImagePtr decoded, int showCommand) {
    if (isFull()) {
        refuseWindow();
        return nullptr;
    }
    return adoptView(ImageView::create(this, *resources, *settings, path, std::move(decoded), showCommand));
}

HWND ViewManager::adoptView(std::unique_ptr<ImageView> view) {
    if (!view) return nullptr;
    HWND window = view->window();
    stacking.putOnTop(view.get());
    views.push_back(std::move(view));
    // The buttons that need two images wake with the second one; doing it
    // again for every later window would repaint the bar each time.
    if (views.size() == 2) setMultiImageButtons(true);
    return window;
}

void ViewManager::refuseWindow() {
    if (hasToldWindowLimit) return;
    hasToldWindowLimit = true;
    messageBox(iconBarWindow(), kWindowLimitMessage, kProgramCaption, MB_OK | MB_ICONWARNING);
}

void ViewManager::openDroppedImage(const char* path) { openFile(path, SW_SHOW); }

// Whenever an image window takes the focus the bar shows again, as it was,
// without taking the activation.
void ViewManager::iconBarFocus(bool gained, HWND) {
    if (gained && iconBar) ShowWindow(iconBar->window(), SW_SHOWNA);
}

void ViewManager::closeImage(ImageView* view) {
    interruptDissolve();  // a dissolve must not outlive its picture
    HWND window = view->window();
    const bool wasSplash = view->showsSplash();
    stacking.remove(view);
    // The focus passes to the next image, not to another program. The window
    // goes at once, so only the list needs it below the others.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (HWND top = topImageWindow()) SetForegroundWindow(top);
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
    hasToldWindowLimit = false;
    if (views.empty()) {
        // The splash never ends the program: the bar stays, ready for drops.
        if (!settings->stayOpen && !wasSplash) PostQuitMessage(0);
        return;
    }
    afterImagesChanged();
    if (views.size() == 1) setMultiImageButtons(false);
}

void ViewManager::setMultiImageButtons(bool isActive) {
    if (!iconBar) return;
    for (int button : multiImageButtons) {
        if (isActive) {
            iconBar->activateButton(button);
        } else {
            iconBar->deactivateButton(button);
        }
    }
}

HWND ViewManager::topImageWindow() const {
    const ImageView* top = stacking.top();
    return top ? top->window() : nullptr;
}

std::vector<const ImageView*> ViewManager::imagesBottomUp() const {
    const std::vector<ImageView*>& topFirst = stacking.topFirst();
    return {topFirst.rbegin(), topFirst.rend()};
}

void ViewManager::broughtToTop(ImageView* view) { stacking.raise(view); }

void ViewManager::raiseImages(const std::vector<HWND>& lowestFirst, bool activate) {
    restackOnTop(lowestFirst, activate);
    for (HWND window : lowestFirst) stacking.raise(ImageView::fromWindow(window));
}

// Moving a window down changes nothing on a Wine screen, so every other
// image window is raised again, lowest first: the screen then shows the
// stack as the manager keeps it.
void ViewManager::sinkImage(ImageView* view) {
    stacking.putAtBottom(view);
    SetWindowPos(view->window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<HWND> above;  // lowest first
    const std::vector<ImageView*>& topFirst = stacking.topFirst();
    for (auto it = topFirst.rbegin() + 1; it != topFirst.rend(); ++it) above.push_back((*it)->window());
    raiseImages(above, false);
    if (HWND top = topImageWindow()) SetForegroundWindow(top);
}
