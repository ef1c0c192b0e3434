#include "view/ImageView_win.h"

#include <shellapi.h>

#include <algorithm>

#include "app/HelpWindow_win.h"
#include "app/Program_win.h"
#include "app/SharedSettings.h"
#include "app/SystemError_win.h"
#include "app/ViewManager_win.h"
#include "image/GifDecoder.h"
#include "image/JpegLoader.h"
#include "resources/resource.h"

namespace {

RECT readWorkArea() {
    RECT workArea;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);
    return workArea;
}

void registerImageWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = gProgram.openHandCursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kImageWindowClass;
    RegisterClassExA(&windowClass);  // fails harmlessly once the class exists
}

ImageData* decodeBuiltin(const BuiltinGif& gif) { return gif.data ? loadGifData(gif.data, gif.size) : nullptr; }

}  // namespace

ImageView::~ImageView() = default;

ImageView* ImageView::fromWindow(HWND window) {
    return window ? reinterpret_cast<ImageView*>(GetWindowLongPtrA(window, GWLP_USERDATA)) : nullptr;
}

bool ImageView::create(HINSTANCE instance, const char* imagePath, int showCommand) {
    registerImageWindowClass(instance, windowProc);
    hwnd = CreateWindowExA(WS_EX_TOOLWINDOW, kImageWindowClass, kImageWindowTitle, WS_POPUP, 100, 100, 200, 200,
                           nullptr, nullptr, instance, nullptr);
    if (!hwnd) {
        reportSystemError("CreateWindow");
        return false;
    }
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DragAcceptFiles(hwnd, TRUE);
    loadImage(imagePath, -1, -1);
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);
    contextMenu = GetSubMenu(LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MENUS)), MENU_POSITION_CONTEXT);
    if (gSettings) zoomFactor = gSettings->defaultZoomFactor;
    isCreating = 0;
    return true;
}

void ImageView::detachWindow() { SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0); }

void ImageView::dropRegion(bool redraw) {
    SetWindowRgn(hwnd, nullptr, redraw ? TRUE : FALSE);
    isTransparent = 0;
}

void ImageView::loadImage(const char* imagePath, int anchorX, int anchorY) {
    SetForegroundWindow(hwnd);
    SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
    const bool isSplashPath = imagePath[0] == '\0';
    ImagePtr image;
    if (isSplashPath) {
        image.reset(decodeBuiltin(gProgram.splashGif));
    } else {
        dropRegion(false);
        image.reset(loadJpegFile(imagePath));
        if (!image) image.reset(loadGifFile(imagePath));
    }
    const bool isError = !image;
    if (isError) image.reset(decodeBuiltin(gProgram.errorGif));

    fullImage = std::move(image);
    derivedImage.reset();
    isErrorImage = isError;
    isSplash = isSplashPath && !isError;
    SetCursor(gProgram.openHandCursor);

    if (anchorX < 0 || isErrorImage) {
        showFullSize(anchorX, anchorY);
    } else {
        placeReplaced(anchorX, anchorY);
    }
    path = (isSplash || isErrorImage) ? kInternalResourcePath : imagePath;
    quarterTurns = 0;
}

void ImageView::showFullSize(int x, int y) {
    shownImage = fullImage.get();
    if (!shownImage) return;
    const int width = std::max(kMinimumWindowSide, imageWidth(*shownImage));
    const int height = std::max(kMinimumWindowSide, static_cast<int>(shownImage->height));
    const RECT workArea = readWorkArea();
    RECT window;
    GetWindowRect(hwnd, &window);
    // The image point under the anchor stays under it.
    int left = x - (x - window.left) * width / std::max(1L, window.right - window.left);
    int top = y - (y - window.top) * height / std::max(1L, window.bottom - window.top);
    if (x < 0) left = (workArea.right - width) / 2;
    if (y < 0) top = (workArea.bottom - height) / 2;
    if (isSplash && isCreating && gProgram.helpWindow) {
        RECT help;
        GetWindowRect(gProgram.helpWindow, &help);
        left = help.right - width + 32;
    }
    if (isTransparent) dropRegion(false);
    MoveWindow(hwnd, left, top, width, height, TRUE);
    isResized = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

void ImageView::placeReplaced(int x, int y) {
    shownImage = fullImage.get();
    if (!shownImage) {
        isResized = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        return;
    }
    const int width = std::max(kMinimumWindowSide, imageWidth(*shownImage));
    const int height = std::max(kMinimumWindowSide, static_cast<int>(shownImage->height));
    const RECT workArea = readWorkArea();
    RECT window;
    GetWindowRect(hwnd, &window);
    // Keep the corner nearest the drop point, and at least 8 pixels on screen.
    int left = x - window.left > (window.right - window.left) / 2 ? window.right - width : window.left;
    int top = y - window.top > (window.bottom - window.top) / 2 ? window.bottom - height : window.top;
    if (left + width < 8) {
        left = 0;
    } else if (left > workArea.right - 8) {
        left = workArea.right - width;
    }
    if (top + height < 8) {
        top = 0;
    } else if (top > workArea.bottom - 8) {
        top = workArea.bottom - height;
    }
    MoveWindow(hwnd, left, top, width, height, TRUE);
    isResized = 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
}

LRESULT CALLBACK ImageView::windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    ImageView* view = fromWindow(window);
    if (!view) return DefWindowProcA(window, msg, wp, lp);  // not bound yet, or already let go
    return view->handleMessage(msg, wp, lp);
}

LRESULT ImageView::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_MOUSEACTIVATE:
        activation = 1;
        return 0;
    case WM_LBUTTONUP:
        onLeftButtonUp();
        return 0;
    case WM_KEYDOWN:
        if (onKeyDown(static_cast<UINT>(wp))) return 0;
        break;
    }
    return DefWindowProcA(hwnd, msg, wp, lp);
}

void ImageView::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    activation |= 2;
    paintImage(hwnd, dc, shownImage, 0, 0, stretchPaint != 0);
    EndPaint(hwnd, &paint);
}

void ImageView::onLeftButtonUp() {
    activation = 0;
    if (isSplash) showHelpWindow(true);
}

bool ImageView::onKeyDown(UINT key) {
    if (key != VK_ESCAPE) return false;
    close();
    return true;
}

// The last thing a handler does: the view is gone afterwards.
void ImageView::close() {
    if (owner) {
        owner->closeImage(this);
    } else {
        PostQuitMessage(0);
    }
}
