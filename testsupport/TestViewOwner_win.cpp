/*
 * Opens and closes image views for tests and logs the group operations they request as text. The
 * views list owns the views, while the stacking order holds plain pointers to the same ones, so
 * opening and closing must update both.
 */
#include "testsupport/TestViewOwner_win.h"

#include <algorithm>
#include <string>


// closeImage takes the view off the list, which ends the loop.
TestViewOwner::~TestViewOwner() {
    while (!views.empty()) closeImage(views.back().get());
}

HWND TestViewOwner::openImage(const char* path, int showCommand) {
    std::unique_ptr<ImageView> view = ImageView::create(this, *resources, *settings, path, showCommand);
    if (!view) return nullptr;
    stacking.putOnTop(view.get());
    views.push_back(std::move(view));
    return views.back()->window();
}

// The view leaves the stacking before anything is destroyed, so it cannot be reported as the top
// one. The window handle is fetched before detaching, as it is needed afterwards. Erasing deletes
// the view, so the caller's pointer is dead on return.
void TestViewOwner::closeImage(ImageView* view) {
    stacking.remove(view);
    HWND window = view->window();
    view->detachWindow();
    DestroyWindow(window);
    views.erase(std::find_if(views.begin(), views.end(),
                             [view](const std::unique_ptr<ImageView>& v) { return v.get() == view; }));
}

HWND TestViewOwner::topImageWindow() const {
    const ImageView* top = stacking.top();
    return top ? top->window() : nullptr;
}

void TestViewOwner::sinkImage(ImageView* view) {
    stacking.putAtBottom(view);
    SetWindowPos(view->window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The top is asked for after the sinking, so a lone view gets itself back.
    if (HWND top = topImageWindow()) SetForegroundWindow(top);  // as the owner's part promises
    requests.push_back("sinkImage");
}

void TestViewOwner::forceLayout(int, bool attract) { requests.push_back(attract ? "attract" : "repel"); }

void TestViewOwner::fitAll(FitKind kind) {
    // Indexed by the enum's value: the names must keep the order of FitKind.
    const char* names[] = {"fitAll(Inside)", "fitAll(Exactly)", "fitAll(MatchArea)"};
    requests.push_back(names[static_cast<int>(kind)]);
}

namespace {

const char* nameOf(CycleDirection direction) { return direction == CycleDirection::Backward ? "Backward" : "Forward"; }

}  // namespace

void TestViewOwner::cycleImages(ImageView*, bool, CycleDirection direction) {
    requests.push_back(std::string("cycleImages(") + nameOf(direction) + ")");
}

void TestViewOwner::startDissolve(CycleDirection direction) {
    requests.push_back(std::string("startDissolve(") + nameOf(direction) + ")");
}

void TestViewOwner::setSlideShow(ShowRequest request) {
    const char* names[] = {"Toggle", "Start", "Stop"};
    requests.push_back(std::string("setSlideShow(") + names[static_cast<int>(request)] + ")");
}
