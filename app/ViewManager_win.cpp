#include "app/ViewManager_win.h"

#include <algorithm>
#include <cstring>

#include "app/WindowStack_win.h"
#include "slideshow/SlideShowTiming.h"

ViewManager::ViewManager(const ProgramResources& programResources, SharedSettings& sharedSettings)
    : resources(&programResources), settings(&sharedSettings), processId(GetCurrentProcessId()) {}

// The views go first, then the bar, then the menu the bar's window owned.
// The process ends right after: the image windows are not destroyed one by one.
ViewManager::~ViewManager() {
    views.clear();
    iconBar.reset();
    if (menuResource) DestroyMenu(menuResource);
}

HWND ViewManager::openImage(const char* path, int showCommand) {
    std::unique_ptr<ImageView> view = ImageView::create(this, *resources, *settings, path, showCommand);
    if (!view) return nullptr;
    HWND window = view->window();
    views.push_back(std::move(view));
    // The buttons that need two images wake with the second one; doing it
    // again for every later window would repaint the bar each time.
    if (views.size() == 2) setMultiImageButtons(true);
    return window;
}

void ViewManager::openDroppedImage(const char* path) { openImage(path, SW_SHOW); }

// Whenever an image window takes the focus the bar shows again, as it was,
// without taking the activation.
void ViewManager::iconBarFocus(bool gained, HWND) {
    if (gained && iconBar) ShowWindow(iconBar->window(), SW_SHOWNA);
}

void ViewManager::closeImage(ImageView* view) {
    interruptDissolve();  // a dissolve must not outlive its picture
    HWND window = view->window();
    const bool wasSplash = view->showsSplash();
    // The focus passes to the next image, not to another program. The window
    // goes at once, so only the list needs it below the others.
    SetWindowPos(window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (HWND top = topImageWindow()) SetForegroundWindow(top);
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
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

bool ViewManager::isImageWindow(HWND window) const {
    DWORD windowProcess = 0;
    GetWindowThreadProcessId(window, &windowProcess);
    if (windowProcess != processId) return false;
    char title[31];
    GetWindowTextA(window, title, sizeof title);
    return std::strcmp(title, kImageWindowTitle) == 0;
}

HWND ViewManager::topImageWindow() const {
    if (views.empty()) return nullptr;
    for (HWND window = GetWindow(views.front()->window(), GW_HWNDFIRST); window;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (isImageWindow(window)) return window;
    }
    return nullptr;
}

// Moving a window down changes nothing on a Wine screen, so every other
// image window is raised again, lowest first: the screen then shows the stack
// the window list holds.
void ViewManager::sinkImage(ImageView* view) {
    const HWND sunk = view->window();
    SetWindowPos(sunk, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::vector<HWND> above;  // lowest first
    for (HWND window = GetWindow(sunk, GW_HWNDPREV); window; window = GetWindow(window, GW_HWNDPREV)) {
        if (isImageWindow(window)) above.push_back(window);
    }
    restackOnTop(above, false);
    if (HWND top = topImageWindow()) SetForegroundWindow(top);
}
