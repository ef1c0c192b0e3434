#include "view/ImageView_win.h"

#include <windowsx.h>

#include <cstring>

#include "base/SystemError_win.h"
#include "image/GifDecoder.h"
#include "image/ImageLoader.h"
#include "base/GdiHandles_win.h"
#include "base/WaitCursor_win.h"
#include "base/WindowGeometry_win.h"
#include "base/WorkArea_win.h"
#include "view/ZoomMath.h"

namespace {

// The group divisor of a window that has no manager: the manager's own
// starting value.

// Every window registers the class; the first makes it, the others find it.
// False, after telling the user, when the system refuses it.
bool registerImageWindowClass(const ProgramResources& resources, WNDPROC procedure) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = resources.instance;
    windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));  // IDI_APPLICATION
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = resources.openHandCursor;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    windowClass.lpszClassName = kImageWindowClass;
    if (RegisterClassExW(&windowClass) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS) return true;
    reportSystemError("RegisterClassExW");
    return false;
}

ImageData* decodeBuiltin(const BuiltinGif& gif) { return gif.data ? loadGifData(gif.data, gif.size) : nullptr; }

// The picture of a path, under the wait cursor: the splash image for an
// empty one; null when the file does not decode.
ImagePtr decodePicture(const ProgramResources& resources, const char* path) {
    WaitCursor wait(resources.openHandCursor);
    return ImagePtr(path[0] == '\0' ? decodeBuiltin(resources.splashGif) : loadImageFile(path));
}

// True when a visible window that will stay above this one once it is
// activated (any but a topmost one) hides part of it.
bool isCoveredFromAbove(HWND window) {
    const RECT own = toRECT(readWindowRect(window));
    for (HWND above = GetWindow(window, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsWindowVisible(above)) continue;
        if ((GetWindowLongPtrW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0) continue;
        const RECT other = toRECT(readWindowRect(above));
        RECT overlap;
        if (IntersectRect(&overlap, &own, &other)) return true;
    }
    return false;
}

POINT pointFromLParam(LPARAM lp) { return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; }

}  // namespace

// A window that outlives its object (the process ends right after the
// manager lets go of every view) must not reach the freed object.
ImageView::~ImageView() {
    if (hwnd && boundView(hwnd) == this) detachWindow();
    resources->cutMasks->release(this);
}

// The one test of "is this our image window?": a window of this process and
// of our class. Any other window's user data is not ours to read.
ImageView* ImageView::fromWindow(HWND window) {
    if (!window) return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) return nullptr;
    wchar_t className[16];
    if (GetClassNameW(window, className, 16) == 0 || std::wcscmp(className, kImageWindowClass) != 0) {
        return nullptr;
    }
    return boundView(window);
}

ImageView* ImageView::boundView(HWND window) {
    return reinterpret_cast<ImageView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

ImageView::ImageView(ViewOwner* viewOwner, const ProgramResources& programResources, SharedSettings& sharedSettings)
    : owner(viewOwner), resources(&programResources), settings(&sharedSettings) {}

std::unique_ptr<ImageView> ImageView::create(ViewOwner* owner, const ProgramResources& resources,
                                             SharedSettings& settings, const char* imagePath, int showCommand) {
    return create(owner, resources, settings, imagePath, decodePicture(resources, imagePath), showCommand);
}

std::unique_ptr<ImageView> ImageView::create(ViewOwner* owner, const ProgramResources& resources,
                                             SharedSettings& settings, const char* imagePath, ImagePtr decoded,
                                             int showCommand) {
    if (!registerImageWindowClass(resources, windowProc)) return nullptr;
    std::unique_ptr<ImageView> view(new ImageView(owner, resources, settings));
    view->hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kImageWindowClass, kImageWindowTitle, WS_POPUP, 100, 100, 200,
                                 200, nullptr, nullptr, resources.instance, nullptr);
    if (!view->hwnd) {
        reportSystemError("CreateWindowExW");
        return nullptr;
    }
    SetWindowLongPtrW(view->hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view.get()));
    DragAcceptFiles(view->hwnd, TRUE);
    // A window opened hidden (a layout record still being restored) is
    // activated when it is shown, not now: activating it would take the
    // focus from the windows the user sees, once per record.
    if (showCommand != SW_HIDE) SetForegroundWindow(view->hwnd);
    view->adoptImage(imagePath, std::move(decoded), kNoAnchor, kNoAnchor);
    ShowWindow(view->hwnd, showCommand);
    UpdateWindow(view->hwnd);
    view->zoomFactor = settings.defaultZoomFactor;
    view->isCreating = false;
    return view;
}

void ImageView::detachWindow() { SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0); }

// The window carries a region exactly while isTransparent holds: without
// one there is nothing to drop, and no call to make.
void ImageView::dropRegion(bool redraw) {
    if (!isTransparent) return;
    SetWindowRgn(hwnd, nullptr, redraw ? TRUE : FALSE);
    isTransparent = false;
}

int ImageView::ownerFactor() const { return owner ? owner->groupZoomFactor() : kDefaultZoomFactor; }

// Without the decoder (the system refused its window) the picture decodes
// here, at once.
void ImageView::loadImage(const char* imagePath, int anchorX, int anchorY) {
    SetForegroundWindow(hwnd);
    if (!resources->replacements) {
        adoptImage(imagePath, decodePicture(*resources, imagePath), anchorX, anchorY);
        return;
    }
    const Rect window = readWindowRect(hwnd);
    replacementPath = imagePath;
    replacementAnchor = anchorX == kNoAnchor ? POINT{kNoAnchor, kNoAnchor}
                                             : POINT{anchorX - window.left, anchorY - window.top};
    awaitedReplacement = resources->replacements->request(hwnd, replacementPath);
    refreshHoverCursor();
}

void ImageView::takeReplacement(uint64_t ticket, ImagePtr picture) {
    if (ticket != awaitedReplacement) return;
    awaitedReplacement = 0;
    const Rect window = readWindowRect(hwnd);
    const bool isAnchored = replacementAnchor.x != kNoAnchor;
    const std::string imagePath = std::move(replacementPath);
    adoptImage(imagePath.c_str(), std::move(picture), isAnchored ? window.left + replacementAnchor.x : kNoAnchor,
               isAnchored ? window.top + replacementAnchor.y : kNoAnchor);
    refreshHoverCursor();
}

void ImageView::adoptImage(const char* imagePath, ImagePtr image, int anchorX, int anchorY) {
    const bool isSplashPath = imagePath[0] == '\0';
    if (!isSplashPath) dropRegion(false);
    const bool isError = !image;
    if (isError) image.reset(decodeBuiltin(resources->errorGif));

    fullImage = std::move(image);
    derivedImage.reset();
    shownImage = fullImage.get();
    isErrorImage = isError;
    isSplash = isSplashPath && !isError;
    isPasted = false;
    prefersAlphaShape = true;

    if (anchorX == kNoAnchor || isErrorImage) {
        showFullSize(anchorX, anchorY);
    } else {
        placeReplaced(anchorX, anchorY);
    }
    // The built-in pictures stand on a plain background: cut it away at once.
    if (isSplash || isErrorImage) toggleTransparency(0, 0);
    path = (isSplash || isErrorImage) ? kInternalResourcePath : imagePath;
    quarterTurns = 0;
}

void ImageView::showFullSize(int x, int y) {
    shownImage = fullImage.get();
    if (!shownImage) return;
    const Size size = windowSizeFor(imageSize(*shownImage));
    Point origin = fullSizeOrigin({x, y}, readWindowRect(hwnd), size, readWorkArea(hwnd));
    if (isSplash && isCreating && resources->helpWindow) {
        origin.x = readWindowRect(resources->helpWindow).right - size.width + 32;
    }
    dropRegion(false);
    MoveWindow(hwnd, origin.x, origin.y, size.width, size.height, TRUE);
    isResized = false;
    repaintNow(true);
    restoreAlphaShape();
}

void ImageView::placeReplaced(int x, int y) {
    shownImage = fullImage.get();
    if (shownImage) {
        const Size size = windowSizeFor(imageSize(*shownImage));
        const Point origin = keepNearestCorner({x, y}, readWindowRect(hwnd), size, readWorkArea(hwnd));
        MoveWindow(hwnd, origin.x, origin.y, size.width, size.height, TRUE);
    }
    isResized = false;
    repaintNow(true);
    restoreAlphaShape();
}

void ImageView::sink() {
    if (owner) {
        owner->sinkImage(this);
    } else {
        SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void ImageView::paintTransient(ImageData& image) {
    WindowDC dc(hwnd);
    if (dc.get()) paintPicture(dc.get(), image, false);
}

void ImageView::repaintNow(bool eraseFirst) {
    if (paintsPerPixel && shownImage) {
        paintLayered(hwnd, *shownImage, stretchPaint, opacityAlpha(opacity));
        return;
    }
    InvalidateRect(hwnd, nullptr, eraseFirst ? TRUE : FALSE);
    UpdateWindow(hwnd);
}

void ImageView::paintPicture(HDC dc, ImageData& picture, bool stretch) {
    if (paintsPerPixel) {
        paintLayered(hwnd, picture, stretch, opacityAlpha(opacity));
    } else {
        paintImage(hwnd, dc, &picture, stretch);
    }
}

LRESULT CALLBACK ImageView::windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp) {
    ImageView* view = boundView(window);
    if (!view) return DefWindowProcW(window, msg, wp, lp);  // not bound yet, or already let go
    return view->handleMessage(msg, wp, lp);
}

LRESULT ImageView::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_ERASEBKGND:
        if (paintCoversClient()) return 1;
        break;
    case WM_MOUSEACTIVATE:
        onMouseActivate();
        return MA_ACTIVATE;  // a click on an image brings it forward, as the default answer does
    case WM_ACTIVATE:
        if (LOWORD(wp) != WA_INACTIVE) onActivate();
        break;  // the system still gives the activated window the focus
    case WM_SETFOCUS:
        onSetFocus(reinterpret_cast<HWND>(wp));
        return 0;
    case WM_KILLFOCUS:
        onKillFocus();
        return 0;
    case WM_LBUTTONDOWN:
        onLeftButtonDown(pointFromLParam(lp));
        return 0;
    case WM_LBUTTONUP:
        onLeftButtonUp(pointFromLParam(lp), (wp & MK_SHIFT) != 0, (wp & MK_CONTROL) != 0);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(pointFromLParam(lp), (wp & MK_SHIFT) != 0);
        return 0;
    case WM_RBUTTONDOWN:
        onRightButtonDown(pointFromLParam(lp));
        return 0;
    case WM_RBUTTONUP:
        onRightButtonUp(pointFromLParam(lp));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wp));
        return 0;
    case WM_DROPFILES:
        onDropFiles(reinterpret_cast<HDROP>(wp));
        return 0;
    case WM_KEYDOWN:
        if (onKeyDown(static_cast<UINT>(wp))) return 0;
        break;
    case WM_KEYUP:
        if (onKeyUp(static_cast<UINT>(wp))) return 0;
        break;
    case WM_CHAR:
        if (onChar(static_cast<UINT>(wp))) return 0;
        break;
    case WM_MOUSEWHEEL:
        onMouseWheel(GET_WHEEL_DELTA_WPARAM(wp), pointFromLParam(lp), (GET_KEYSTATE_WPARAM(wp) & MK_CONTROL) != 0);
        return 0;
    case WM_TIMER:
        if (wp == kWheelZoomTimer) {
            zoomByWheel();
            return 0;
        }
        break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void ImageView::onPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    if (activation == Activation::Activated) activation = Activation::ActivatedAndPainted;
    if (shownImage) paintPicture(dc, *shownImage, stretchPaint);
    EndPaint(hwnd, &paint);
}

// Nothing to erase then: the paint covers every pixel. Under Wine the erase
// costs a whole extra pass to the screen each time a window is shown.
bool ImageView::paintCoversClient() const {
    if (!shownImage) return false;
    if (paintsPerPixel || stretchPaint) return true;
    RECT client;
    GetClientRect(hwnd, &client);
    return imageWidth(*shownImage) >= client.right && shownImage->height >= client.bottom;
}

void ImageView::onMouseActivate() {
    activation = Activation::Activated;
    // Windows repaints what a covered window had hidden when a click brings
    // it forward; Wine raises it without a paint. Asking for the paint here
    // lets the release see the same activation on both.
    if (isCoveredFromAbove(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
    // Wine raises the clicked window on the screen but may leave it where it
    // was in the window list, which the top image, cycling and saved layouts
    // read: put it on top there too (on Windows it already is).
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    cameToTop();
}

// An activated window is raised above the others, however it was activated.
void ImageView::onActivate() { cameToTop(); }

void ImageView::cameToTop() {
    if (owner) owner->broughtToTop(this);
}

void ImageView::onSetFocus(HWND previous) {
    if (owner) owner->iconBarFocus(true, previous);
}

// The last thing a handler does: the view is gone afterwards.
void ImageView::close() {
    if (owner) {
        owner->closeImage(this);
    } else {
        PostQuitMessage(0);
    }
}
