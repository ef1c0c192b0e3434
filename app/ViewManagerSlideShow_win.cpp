// The slide show, image cycling and the dissolve.
#include "app/ViewManager_win.h"


#include "image/ScreenCapture_win.h"
#include "base/SystemError_win.h"
#include "image/TrueColor.h"
#include "resources/resource.h"
#include "slideshow/Dissolve.h"
#include "slideshow/SlideShowTiming.h"

namespace {

bool isShiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

void ViewManager::setSlideShowHost(HWND window, HMENU menu) {
    slideShowWindow = window;
    slideShowMenu = menu;
}

void ViewManager::setSettingsDialogs(SlideShowDialog* slideShow, TransparencyDialog* transparency) {
    slideShowDialog = slideShow;
    transparencyDialog = transparency;
}

void ViewManager::showSlideShowDialog() {
    if (slideShowDialog) slideShowDialog->show();
}

void ViewManager::showTransparencyDialog() {
    if (transparencyDialog) transparencyDialog->show();
}

int ViewManager::viewIndex(HWND window) const {
    for (size_t i = 0; i < views.size(); ++i) {
        if (window && views[i]->window() == window) return static_cast<int>(i);
    }
    return -1;
}

// Painted once by its own paint routine, without being erased first.
void ViewManager::raiseWindow(HWND window, bool activate) {
    raiseImages({window}, activate);
    InvalidateRect(window, nullptr, FALSE);
    UpdateWindow(window);
}

// The walk follows the opening order, not the stack: each step raises one
// window, so the stack is rebuilt as the walk goes round.
void ViewManager::cycleImages(ImageView* from, bool activate, bool backward) {
    const HWND current = from ? from->window() : topImageWindow();
    const int next = cycleTarget(viewIndex(current), static_cast<int>(views.size()), backward || isShiftHeld());
    if (next < 0) return;
    raiseWindow(views[static_cast<size_t>(next)]->window(), activate);
}

void ViewManager::setSlideShow(int mode) {
    if (mode == 0) mode = settings->slideShowOn ? 2 : 1;
    if (mode == 1) {
        settings->slideShowOn = 1;
        setSlideShowCheck(true);
        SetTimer(slideShowWindow, kSlideShowTimerId,
                 timerPeriodMs(settings->slideSeconds, settings->slideMilliseconds), nullptr);
    } else if (mode == 2) {
        settings->slideShowOn = 0;
        setSlideShowCheck(false);
        KillTimer(slideShowWindow, kSlideShowTimerId);
        interruptDissolve();
    }
    settings->notify(kSlideShowChanged, slideShowWindow);  // the dialog shows the new state
}

void ViewManager::onTimer(unsigned id) {
    if (id == kSlideShowTimerId) {
        KillTimer(slideShowWindow, kSlideShowTimerId);
        if (settings->dissolveOn) {
            startDissolve();  // its end re-arms the show
            return;
        }
        cycleImages(nullptr, false, false);
        if (settings->slideShowOn) {
            SetTimer(slideShowWindow, kSlideShowTimerId,
                     timerPeriodMs(settings->slideSeconds, settings->slideMilliseconds), nullptr);
        }
    } else if (id == kDissolveTimerId) {
        KillTimer(slideShowWindow, kDissolveTimerId);
        if (dissolve.target && dissolve.stepIndex < dissolveFrameCount(dissolve.framesLog2) &&
            viewIndex(dissolve.target) >= 0) {
            dissolveStep();
            return;
        }
        endDissolve();
    }
}

// The incoming window is raised showing a copy of the screen at its place,
// so nothing visibly changes, and then fades from that copy to its picture.
void ViewManager::startDissolve() {
    interruptDissolve();
    if (views.size() < 2) {
        setSlideShow(2);
        return;
    }
    const int next = cycleTarget(viewIndex(topImageWindow()), static_cast<int>(views.size()), isShiftHeld());
    if (next < 0) return;
    ImageView& target = *views[static_cast<size_t>(next)];
    const HWND window = target.window();
    const ImageData* picture = target.shownPicture();
    ImagePtr to(picture ? toTrueColor(*picture) : nullptr);
    ImagePtr frame(to ? toTrueColor(*to) : nullptr);
    ImagePtr from;
    if (frame && slideShowWindow) {
        RECT area;
        GetWindowRect(window, &area);
        from = captureScreen(area, reportSystemError);
        if (!from) from.reset(toTrueColor(*to));  // without a capture the window fades from itself
    }
    if (!from) {  // nothing to blend, or no timer to drive it: a plain step
        raiseWindow(window, false);
        endDissolve();
        return;
    }
    raiseImages({window}, false);
    target.paintTransient(*from);
    ValidateRect(window, nullptr);  // the window's own picture comes with the last frame

    dissolve.target = window;
    dissolve.from = std::move(from);
    dissolve.to = std::move(to);
    dissolve.frame = std::move(frame);
    dissolve.stepIndex = 0;
    dissolve.framesLog2 = clampDissolveFramesLog2(settings->dissolveFramesLog2);
    SetTimer(slideShowWindow, kDissolveTimerId, kDissolveFirstFrameDelayMs, nullptr);
}

void ViewManager::dissolveStep() {
    ++dissolve.stepIndex;
    blendDissolveFrame(*dissolve.from, *dissolve.to, dissolve.stepIndex, dissolve.framesLog2, *dissolve.frame);
    views[static_cast<size_t>(viewIndex(dissolve.target))]->paintTransient(*dissolve.frame);
    SetTimer(slideShowWindow, kDissolveTimerId,
             timerPeriodMs(settings->dissolveStepSeconds, settings->dissolveStepMilliseconds), nullptr);
}

// A dissolve started by hand while the show is off stays a single step: the
// show goes on only while its menu item says it runs.
void ViewManager::endDissolve() {
    KillTimer(slideShowWindow, kDissolveTimerId);
    dissolve = DissolveRun{};
    if (settings->slideShowOn) {
        SetTimer(slideShowWindow, kSlideShowTimerId,
                 timerPeriodMs(settings->slideSeconds, settings->slideMilliseconds), nullptr);
    }
}

// The window that was fading in shows its own picture again; the images of
// the run go with it.
void ViewManager::interruptDissolve() {
    KillTimer(slideShowWindow, kDissolveTimerId);
    if (viewIndex(dissolve.target) >= 0) InvalidateRect(dissolve.target, nullptr, FALSE);
    dissolve = DissolveRun{};
}
