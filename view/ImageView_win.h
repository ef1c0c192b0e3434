#pragma once
#include <windows.h>

#include <string>

#include "image/ImageData.h"

class ViewManager;

constexpr const char* kImageWindowClass = "zavel";
constexpr const char* kImageWindowTitle = "zavel";
constexpr const char* kInternalResourcePath = "Internal Resource";
constexpr int kMinimumWindowSide = 16;

// One image window: a borderless popup whose client area is exactly the
// picture. Made by ViewManager::openImage, deleted by ViewManager::closeImage.
class ImageView {
public:
    ImageView() = default;
    ~ImageView();
    ImageView(const ImageView&) = delete;
    ImageView& operator=(const ImageView&) = delete;

    static ImageView* fromWindow(HWND window);

    // Registers the class, creates the window, loads the path (empty for the
    // splash image) and shows it. False when the window cannot be created.
    bool create(HINSTANCE instance, const char* path, int showCommand);
    // Replaces the image; an anchor of (-1, -1) centres the window.
    void loadImage(const char* path, int anchorX, int anchorY);
    void showFullSize(int anchorX, int anchorY);
    void placeReplaced(int dropX, int dropY);
    // Unbinds the object from its window, so that messages sent while the
    // window goes away reach the default procedure.
    void detachWindow();
    // A 256-entry logical palette from the image's colour table, or null
    // (after telling the user) when memory is exhausted.
    static HPALETTE mkLogPalette(const ImageData& image);

    ViewManager* owner = nullptr;  // owns this view; null in a window without a manager
    HWND hwnd = nullptr;
    HMENU contextMenu = nullptr;
    ImageData* shownImage = nullptr;  // fullImage or derivedImage, not owned
    ImagePtr fullImage;
    ImagePtr derivedImage;
    ImageData* savedShown = nullptr;
    int isResized = 0;
    int zoomFactor = 8;
    int isTransparent = 0;
    int regionTolerance = 0;
    int regionThinMask = 0;
    int regionNestingDepth = 0;
    int quarterTurns = 0;
    int isSplash = 0;
    int isCreating = 1;
    int isErrorImage = 0;
    int activation = 0;
    POINT pressPoint{};
    POINT lastPoint{};
    int shiftHeld = 0;
    std::string path;
    int stretchPaint = 0;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void onPaint();
    void onLeftButtonUp();
    bool onKeyDown(UINT key);
    void dropRegion(bool redraw);
    void close();
};

// Paints an image into a device context: 1:1 at (-dx, -dy), or stretched to
// the client area. 8-bit images go through their cached logical palette.
// Failures are written into the window.
void paintImage(HWND window, HDC dc, ImageData* image, int dx, int dy, bool stretch);
