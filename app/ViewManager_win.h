#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class ImageView;

// The controller of one running instance: owns every image window in opening
// order, opens and closes them, and finds the one on top. Made by start-up
// after the settings, destroyed after the message loop.
class ViewManager {
public:
    ViewManager();
    ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    void setup(HINSTANCE instance);
    HWND openImage(HINSTANCE instance, const char* path, int showCommand);
    // Closes the view's window and deletes the view: the caller must not
    // touch the view afterwards.
    void closeImage(ImageView* view);
    HWND topImageWindow() const;

    const std::vector<std::unique_ptr<ImageView>>& openViews() const { return views; }

    int zoomFactor = 8;  // group divisor, kept within 2..10
    std::string executableDirectory;

private:
    std::vector<std::unique_ptr<ImageView>> views;
    HINSTANCE instance = nullptr;
    DWORD processId;
};
