#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "base/SharedSettings.h"
#include "base/StackingOrder.h"
#include "view/ImageView_win.h"
#include "view/ViewOwner_win.h"

// The owner the image window tests give their windows in place of the view
// manager: it opens and closes views and keeps their stacking as the
// manager does, and records every group operation asked of it by name, so a
// test of the image window needs nothing above it.
class TestViewOwner : public ViewOwner {
public:
    // Both outlive the owner and every view it opens.
    TestViewOwner(const ProgramResources& programResources, SharedSettings& sharedSettings)
        : resources(&programResources), settings(&sharedSettings) {}
    ~TestViewOwner() override;
    TestViewOwner(const TestViewOwner&) = delete;
    TestViewOwner& operator=(const TestViewOwner&) = delete;

    // The window, or null when it cannot be made.
    HWND openImage(const char* path, int showCommand);
    const std::vector<std::unique_ptr<ImageView>>& openViews() const { return views; }
    // Every operation asked of the owner, oldest first: "collect", "setSlideShow(Toggle)", ...
    const std::vector<std::string>& calls() const { return requests; }
    void clearCalls() { requests.clear(); }

    void closeImage(ImageView* view) override;
    HWND topImageWindow() const override;
    void sinkImage(ImageView* view) override;
    void broughtToTop(ImageView* view) override { stacking.raise(view); }
    int groupZoomFactor() const override { return zoomFactor; }
    void openDroppedImage(const char* path) override { openImage(path, SW_SHOW); }
    void iconBarFocus(bool, HWND) override {}
    void setGroupZoomFactor(int factor) override { zoomFactor = factor; }
    void forceLayout(int key, bool attract) override;
    void collect(ImageView*) override { requests.push_back("collect"); }
    void distribute(ImageView*) override { requests.push_back("distribute"); }
    void center(ImageView*) override { requests.push_back("center"); }
    void corner(ImageView*) override { requests.push_back("corner"); }
    void zoomAll(ImageView*) override { requests.push_back("zoomAll"); }
    void actualSizeAll() override { requests.push_back("actualSizeAll"); }
    void fitAll(FitKind kind) override;
    void tileScreen(ImageView*) override { requests.push_back("tileScreen"); }
    void cycleImages(ImageView*, bool, CycleDirection direction) override;
    void setSlideShow(ShowRequest request) override;
    void startDissolve(CycleDirection direction) override;
    void listPaths() override { requests.push_back("listPaths"); }
    bool loadLayout(const char*) override { return false; }
    void pasteClipboard(ImageView*) override { requests.push_back("pasteClipboard"); }

private:
    std::vector<std::unique_ptr<ImageView>> views;  // in opening order
    StackingOrder<ImageView*> stacking;
    std::vector<std::string> requests;
    int zoomFactor = kDefaultZoomFactor;
    const ProgramResources* resources;  // owned by the test program
    SharedSettings* settings;           // owned by the test
};
