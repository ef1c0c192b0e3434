#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "image/SharedSettings.h"
#include "slideshow/DissolveRun_win.h"
#include "slideshow/SlideShowDialog_win.h"
#include "transparency/TransparencyDialog_win.h"
#include "view/ImageView_win.h"
#include "view/ProgramResources_win.h"
#include "view/ViewOwner_win.h"

// The controller of one running instance: owns every image window in opening
// order, opens and closes them, and finds the one on top. Made by start-up
// after the settings and the resources, destroyed after the message loop.
class ViewManager : public ViewOwner {
public:
    // Both outlive the manager and every view it opens.
    ViewManager(const ProgramResources& resources, SharedSettings& settings);
    ~ViewManager() override;
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // Opens a window for the path (empty for the splash image); null when the
    // window cannot be made.
    HWND openImage(const char* path, int showCommand);

    void closeImage(ImageView* view) override;
    HWND topImageWindow() const override;
    int groupZoomFactor() const override { return zoomFactor; }
    void openDroppedImage(const char* path) override;
    void iconBarFocus(bool gained, HWND other) override;
    void setGroupZoomFactor(int factor) override { zoomFactor = factor; }

    // Group operations (ViewManagerArrange_win.cpp).
    void forceLayout(int key, bool attract) override;
    void collect(ImageView* exclude) override;
    void distribute(ImageView* exclude) override;
    void center(ImageView* exclude) override;
    void corner(ImageView* exclude) override;
    void zoomAll(ImageView* exclude) override;
    void actualSizeAll() override;
    void fitAll(int kind) override;
    void tileScreen(ImageView* only) override;
    void tile(const RECT& area, bool keepAspect, ImageView* only);
    void rotateAll(ImageView* exclude, bool clockwise);

    // Slide show and dissolve (ViewManagerSlideShow_win.cpp).
    void cycleImages(ImageView* from, bool activate, bool backward) override;
    void setSlideShow(int mode) override;
    void startDissolve() override;
    void onTimer(unsigned id);
    void showSlideShowDialog();
    void showTransparencyDialog();
    // Stops timer 4 and lets the target show its own picture again: what
    // closing an image and the group operations call before their work.
    void interruptDissolve();
    // The window that carries timers 3 and 4 (the icon bar's) and the menu
    // holding the "Slide Show" item; both outlive the manager.
    void setSlideShowHost(HWND window, HMENU mainMenu);
    // Both owned by start-up, alive until after the manager is gone; either may be null.
    void setSettingsDialogs(SlideShowDialog* slideShow, TransparencyDialog* transparency);

    // The path listing (ViewManagerPaths_win.cpp).
    void listPaths() override;

    // Layout files (ViewManagerLayout_win.cpp).
    bool loadLayout(const char* path) override;
    void saveLayout(bool consolidate);

    const std::vector<std::unique_ptr<ImageView>>& openViews() const { return views; }

    int zoomFactor = 8;  // group divisor, kept within 2..10
    std::string executableDirectory;

private:
    int viewIndex(HWND window) const;
    void raiseWindow(HWND window, bool activate);
    void dissolveStep();
    void endDissolve();

    std::vector<std::unique_ptr<ImageView>> views;
    HWND slideShowWindow = nullptr;  // carries timers 3 and 4; the icon bar's
    HMENU slideShowMenu = nullptr;   // holds the "Slide Show" item; the icon bar's
    SlideShowDialog* slideShowDialog = nullptr;        // owned by start-up
    TransparencyDialog* transparencyDialog = nullptr;  // owned by start-up
    DissolveRun dissolve;
    const ProgramResources* resources;  // owned by start-up
    SharedSettings* settings;           // owned by start-up
    DWORD processId;
};
