#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "image/SharedSettings.h"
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

    const std::vector<std::unique_ptr<ImageView>>& openViews() const { return views; }

    int zoomFactor = 8;  // group divisor, kept within 2..10
    std::string executableDirectory;

private:
    std::vector<std::unique_ptr<ImageView>> views;
    const ProgramResources* resources;  // owned by start-up
    SharedSettings* settings;           // owned by start-up
    DWORD processId;
};
