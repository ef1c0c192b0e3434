// The slide show, image cycling and the dissolve. What the show does next is
// worked out by stepSlideShow; this file feeds it the timers, requests and
// broadcasts, and does the Win32 part of each action: the timers, raising
// windows, capturing the screen and painting the blended frames.
#include "app/ViewManager_win.h"


#include "base/SystemError_win.h"
#include "image/ScreenCapture_win.h"
#include "image/TrueColor.h"
#include "resources/resource.h"
#include "slideshow/Dissolve.h"
#include "slideshow/SlideShowTiming.h"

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
    const int index = viewIndex(window);
    if (index >= 0) views[static_cast<size_t>(index)]->repaintNow();
}

// The walk follows the opening order, not the stack: each step raises one
// window, so the stack is rebuilt as the walk goes round.
void ViewManager::cycleImages(ImageView* from, bool activate, CycleDirection direction) {
    const HWND current = from ? from->window() : topImageWindow();
    const int next =
        cycleTarget(viewIndex(current), static_cast<int>(views.size()), direction == CycleDirection::Backward);
    if (next < 0) return;
    raiseWindow(views[static_cast<size_t>(next)]->window(), activate);
}

void ViewManager::setSlideShow(ShowRequest request) {
    ShowEvent event = showEvent(ShowEventKind::Requested);
    event.request = request;
    feedSlideShow(event);
}

void ViewManager::onSlideShowBroadcast(int32_t code) {
    ShowEvent event = showEvent(ShowEventKind::Broadcast);
    event.broadcastCode = code;
    event.isShowOnInSettings = settings->slideShowOn != 0;
    feedSlideShow(event);
}

void ViewManager::startDissolve(CycleDirection direction) {
    ShowEvent event = showEvent(ShowEventKind::DissolveByHand);
    event.direction = direction;
    feedSlideShow(event);
}

void ViewManager::interruptDissolve() { feedSlideShow(showEvent(ShowEventKind::DissolveInterrupted)); }

void ViewManager::afterImagesChanged() { feedSlideShow(showEvent(ShowEventKind::ImagesChanged)); }

void ViewManager::onTimer(unsigned id) {
    if (id == kSlideShowTimerId) {
        feedSlideShow(showEvent(ShowEventKind::SlideTimerFired));
    } else if (id == kDissolveTimerId) {
        ShowEvent event = showEvent(ShowEventKind::DissolveTimerFired);
        event.isTargetOpen = viewIndex(dissolve.target) >= 0;
        feedSlideShow(event);
    }
}

ShowEvent ViewManager::showEvent(ShowEventKind kind) const {
    ShowEvent event;
    event.kind = kind;
    event.imageCount = static_cast<int>(views.size());
    return event;
}

// The state is stored before the actions run: starting a dissolve feeds its
// outcome back in while the list is being applied.
void ViewManager::feedSlideShow(const ShowEvent& event) {
    const ShowStep step = stepSlideShow(showState, showSettingsOf(*settings), event);
    showState = step.state;
    for (const ShowAction& action : step.actions) applyShowAction(action);
}

void ViewManager::applyShowAction(const ShowAction& action) {
    switch (action.kind) {
    case ShowActionKind::ArmSlideTimer:
        SetTimer(slideShowWindow, kSlideShowTimerId, action.periodMs, nullptr);
        break;
    case ShowActionKind::KillSlideTimer:
        KillTimer(slideShowWindow, kSlideShowTimerId);
        break;
    case ShowActionKind::ArmDissolveTimer:
        SetTimer(slideShowWindow, kDissolveTimerId, action.periodMs, nullptr);
        break;
    case ShowActionKind::KillDissolveTimer:
        KillTimer(slideShowWindow, kDissolveTimerId);
        break;
    case ShowActionKind::Cycle:
        cycleImages(nullptr, false, action.direction);
        break;
    case ShowActionKind::StartDissolve:
        feedSlideShow(showEvent(prepareDissolve(action.direction) ? ShowEventKind::DissolveReady
                                                                  : ShowEventKind::DissolveUnavailable));
        break;
    case ShowActionKind::PaintDissolveFrame:
        paintDissolveFrame(action.frame, action.framesLog2);
        break;
    case ShowActionKind::EndDissolve:
        endDissolve(action.isInterrupted);
        break;
    case ShowActionKind::MarkShow:
        settings->slideShowOn = action.isOn ? 1 : 0;
        setSlideShowCheck(action.isOn);
        break;
    case ShowActionKind::NotifySettings:
        settings->notify(kSlideShowChanged, slideShowWindow);
        break;
    }
}

// The incoming window is raised showing a copy of the screen at its place,
// so nothing visibly changes, and then fades from that copy to its picture.
// False when there is nothing to blend, or no timer to drive it: then the
// window has come up as a plain step, or not at all without a top image.
bool ViewManager::prepareDissolve(CycleDirection direction) {
    const int next =
        cycleTarget(viewIndex(topImageWindow()), static_cast<int>(views.size()), direction == CycleDirection::Backward);
    if (next < 0) return false;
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
    if (!from) {
        raiseWindow(window, false);
        return false;
    }
    raiseImages({window}, false);
    target.paintTransient(*from);
    ValidateRect(window, nullptr);  // the window's own picture comes with the last frame

    dissolve.target = window;
    dissolve.from = std::move(from);
    dissolve.to = std::move(to);
    dissolve.frame = std::move(frame);
    return true;
}

void ViewManager::paintDissolveFrame(int frame, int framesLog2) {
    blendDissolveFrame(*dissolve.from, *dissolve.to, frame, framesLog2, *dissolve.frame);
    views[static_cast<size_t>(viewIndex(dissolve.target))]->paintTransient(*dissolve.frame);
}

// An interrupted run leaves a blended frame on the window fading in, and a
// finished one the picture over black when it has alpha: the window shows
// its own picture again. The images of the run go with it.
void ViewManager::endDissolve(bool isInterrupted) {
    const int index = viewIndex(dissolve.target);
    const ImageData* picture = index >= 0 ? views[static_cast<size_t>(index)]->shownPicture() : nullptr;
    const bool hasAlpha = picture && imageBitCount(*picture) == 32;
    if (index >= 0 && (isInterrupted || hasAlpha)) views[static_cast<size_t>(index)]->repaintNow();
    dissolve = DissolveRun{};
}
