#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <memory>
#include <string>

#include "image/ImageData.h"
#include "base/Geometry.h"

#include "base/SharedSettings.h"
#include "view/Nudge.h"
#include "view/Opacity.h"
#include "view/WheelZoom.h"
#include "view/ProgramResources_win.h"
#include "view/ViewOwner_win.h"
#include "view/ZoomMath.h"

constexpr const wchar_t* kImageWindowClass = L"zavel";
constexpr const wchar_t* kImageWindowTitle = L"zavel";
constexpr const char* kInternalResourcePath = "Internal Resource";
// The path a picture pasted from the clipboard goes by: it has no file.
constexpr const char* kClipboardImagePath = "Clipboard Image";

struct KeyCommand;

// The timer that zooms once a burst of wheel notches has been read.
constexpr UINT_PTR kWheelZoomTimer = 1;

// What the mouse is doing to the window: at most one gesture at a time.
enum class Gesture {
    None,
    Moving,            // left button held in the move zone
    Resizing,          // left button held in the resize corner
    Rotating,          // left button held in the rotate strip
    RightDragPending,  // right button held, not yet dragged
};

// How the current left press met the window. A press that activated a
// covered window and saw it repainted only brought it forward: its release
// is no zoom click.
enum class Activation {
    None,                // no press has activated the window
    Activated,           // a press activated it, no paint since
    ActivatedAndPainted  // ... and the window has been painted since
};

// One image window: a borderless popup whose client area is exactly the
// picture. Made by `create`; its owner (the view manager) deletes it in
// closeImage.
class ImageView {
public:
    ~ImageView();
    ImageView(const ImageView&) = delete;
    ImageView& operator=(const ImageView&) = delete;

    // The view of one of this program's image windows; null for any other
    // window, and for an image window not bound yet or already let go.
    static ImageView* fromWindow(HWND window);

    // Registers the class, creates the window, loads the path (empty for the
    // splash image) and shows it. Null when the window cannot be created.
    // `owner` may be null: a window without a manager closes by ending the
    // message loop and opens no windows of its own. The resources and the
    // settings outlive the view.
    static std::unique_ptr<ImageView> create(ViewOwner* owner, const ProgramResources& resources,
                                             SharedSettings& settings, const char* path, int showCommand);
    // The same with the picture already decoded from `path` (elsewhere, on
    // a worker thread); null shows the error image.
    static std::unique_ptr<ImageView> create(ViewOwner* owner, const ProgramResources& resources,
                                             SharedSettings& settings, const char* path, ImagePtr decoded,
                                             int showCommand);
    // A window for a picture pasted from the clipboard, which has no file:
    // its path is kClipboardImagePath.
    static std::unique_ptr<ImageView> createPasted(ViewOwner* owner, const ProgramResources& resources,
                                                   SharedSettings& settings, ImagePtr picture, int showCommand);

    // Brings the window forward and replaces its image by the picture of
    // `path`, decoded on a worker thread: the window takes it when this
    // thread's message loop comes to its arrival, and goes on answering
    // meanwhile, the pointer over it showing that something is on its way
    // (the application-starting cursor where the open hand would be). An
    // anchor (screen) of (kNoAnchor, kNoAnchor) centres the window; any
    // other keeps the window's corner nearest it, the anchor moving with the
    // window if the window is moved meanwhile. A later call drops the
    // picture of an earlier one not arrived yet.
    void loadImage(const char* path, int anchorX, int anchorY);
    // A picture the replacement decoder has decoded for this window: taken
    // as the window's image when it is the one `loadImage` waits for
    // (`ticket` is what the decoder gave), otherwise dropped.
    void takeReplacement(uint64_t ticket, ImagePtr picture);
    void showFullSize(int anchorX, int anchorY);
    void placeReplaced(int dropX, int dropY);
    // The click action: help on the splash, sink with Shift, otherwise
    // thumbnail and back. `at` is in screen coordinates.
    void zoomClick(POINT at, bool shift, bool control);
    // Shows the full image reduced by `factor` (0 or less: the current
    // reduction, or the group's), keeping `anchor` (screen) in place; an
    // anchor x of kNoAnchor keeps the window's centre.
    void zoomOut(POINT anchor, int factor);
    // Shows the full image scaled into `box` (screen), centred there.
    void resizeTo(const RECT& box, bool keepAspect);
    // Shows the full image scaled to about `area` pixels, keeping the
    // window's top-left.
    void matchArea(int64_t area);
    // A quarter turn of the full image; the window keeps its centre.
    void rotate(bool clockwise);
    // What a layout record asks of a freshly loaded window, still hidden:
    // `turns` clockwise quarter turns of the full image (3 made as one turn
    // back; other values none), then the image shown at exactly the size of
    // `place` (screen; right and bottom exclusive), the window's top-left at
    // the place's. The window is moved once and neither activated nor shown.
    void restoreTurnsAndPlace(int turns, const RECT& place);
    // Removes the window's region, or, when it has none, makes one: from the
    // background colour at the seed pixel (client coordinates), or for an
    // image with alpha from its alpha. An image with alpha opens in its
    // shape; the toggle switches it between the shape and its rectangle,
    // and the choice holds through zooms, resizes and turns.
    void toggleTransparency(int seedX, int seedY);
    // Builds a new region from the shown image and applies it: from the seed
    // pixel with the current settings, or from the image's alpha when it has
    // one. When the colour cut gives up, shows how far it got until the next
    // repaint.
    void makeTransparent(int seedX, int seedY);
    // Puts the window at the bottom of the z-order and lets the new top
    // image window have the focus.
    void sink();
    // Paints an image once into the window, without making it the shown
    // image; the next repaint restores the picture.
    void paintTransient(ImageData& image);
    // Shows the picture again at once. A window painted per pixel gets no
    // paint message from Windows (it keeps the last frame it was handed), so
    // it is handed a new frame; any other window is invalidated, erased
    // first when asked, and painted.
    void repaintNow(bool eraseFirst = false);
    // Paints once what the screen shows at its origin, the size of the window.
    void showScreenPatch();
    // Unbinds the object from its window, so that messages sent while the
    // window goes away reach the default procedure.
    void detachWindow();
    // How see-through the window is, 10 to 100 percent (held there), and
    // whether the mouse goes through it to what lies below. The window is
    // layered only while one of them asks for it.
    void setOpacity(int percent);
    void setClickThrough(bool isOn);

    HWND window() const { return hwnd; }
    // The file shown, kInternalResourcePath for a built-in picture,
    // kClipboardImagePath for a pasted one.
    const std::string& imagePath() const { return path; }
    // True while the window shows a picture pasted from the clipboard.
    bool showsPastedPicture() const { return isPasted; }
    // Ctrl+C: puts the shown picture, and the file when it has one, on the
    // clipboard.
    void copyToClipboard();
    bool showsSplash() const { return isSplash; }
    bool showsErrorImage() const { return isErrorImage; }
    // True while the window shows a reduced or resized copy.
    bool showsDerivedImage() const { return isResized; }
    // The divisor of the reduced copy; 0 for a size of its own.
    int reduction() const { return zoomFactor; }
    // Clockwise quarter turns since the load, 0..3.
    int turns() const { return quarterTurns; }
    // Whether the window carries its background-cut region, and the
    // settings that region was last made with (zeros if never).
    bool isCutOut() const { return isTransparent; }
    int lastRegionTolerance() const { return regionTolerance; }
    int lastRegionThinMask() const { return regionThinMask; }
    int lastRegionNestingDepth() const { return regionNestingDepth; }
    const ImageData* fullSizeImage() const { return fullImage.get(); }
    // The picture painted now: the full image or its reduced or resized copy.
    const ImageData* shownPicture() const { return shownImage; }
    Gesture currentGesture() const { return gesture; }
    int opacityPercent() const { return opacity; }
    bool isClickThrough() const { return clickThrough; }
    // Whether an image with alpha shows its shape (its region traced from
    // the alpha) rather than its rectangle.
    bool showsAlphaShape() const;
    // Whether the window is drawn with per-pixel alpha: exactly while an
    // image with alpha shows its shape.
    bool paintsPerPixelAlpha() const { return paintsPerPixel; }

private:
    ImageView(ViewOwner* owner, const ProgramResources& resources, SharedSettings& settings);

    ViewOwner* owner;                    // owns this view; null in a window without a manager
    const ProgramResources* resources;  // owned by start-up, outlives every view
    SharedSettings* settings;           // owned by start-up, outlives every view
    HWND hwnd = nullptr;
    ImageData* shownImage = nullptr;  // fullImage or derivedImage, not owned
    ImagePtr fullImage;               // the decoded file, after any quarter turns
    ImagePtr derivedImage;            // the reduced or resized copy, kept between zooms
    bool isResized = false;  // derivedImage is shown
    int zoomFactor = kDefaultZoomFactor;  // divisor of derivedImage; 0 for a size of its own
    bool isTransparent = false;
    // An image with alpha is to show its shape (true from each load) rather
    // than its rectangle over the checkerboard.
    bool prefersAlphaShape = true;
    // The settings the window's region was made with.
    int regionTolerance = 0;
    int regionThinMask = 0;
    int regionNestingDepth = 0;
    int quarterTurns = 0;  // 0..3 clockwise turns since the load
    bool isSplash = false;
    bool isCreating = true;
    bool isErrorImage = false;
    bool isPasted = false;
    Gesture gesture = Gesture::None;
    bool dragged = false;  // the left press has moved beyond a click
    bool rotated = false;  // the rotate press has turned the image once
    Activation activation = Activation::None;
    POINT pressPoint{};  // screen
    POINT lastPoint{};   // screen; during a corner resize, the client size the mouse asks for
    std::string path;
    bool stretchPaint = false;  // paint shownImage stretched to the client area
    int opacity = kFullOpacity;  // percent
    bool clickThrough = false;
    // The window's content goes through UpdateLayeredWindow, not WM_PAINT's
    // device context; it then takes no layered attributes.
    bool paintsPerPixel = false;
    // The wheel: travel short of a notch, and the notches gathered since the
    // last zoom with the pointer where the last of them came (screen). A
    // burst of notches zooms once, when the queue holds no more input.
    WheelTravel wheelTravel;
    int wheelNotches = 0;
    POINT wheelPointer{};
    // The replacement loadImage waits for: the decoder's ticket (0 for
    // none), the file, and the anchor as an offset from the window's
    // top-left (x kNoAnchor for none).
    uint64_t awaitedReplacement = 0;
    std::string replacementPath;
    POINT replacementAnchor{};

    // The object in a window of our class, without asking whether it is one.
    static ImageView* boundView(HWND window);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp);
    void onPaint();
    // True when a paint leaves nothing of the background to see.
    bool paintCoversClient() const;
    void onMouseActivate();
    void onActivate();
    // Tells the owner this window now lies above the other image windows.
    void cameToTop();
    void onSetFocus(HWND previous);
    void onKillFocus();
    void onLeftButtonDown(POINT client);
    void onLeftButtonUp(POINT client, bool shift, bool control);
    void onMouseMove(POINT client, bool shift);
    void onRightButtonDown(POINT client);
    void onRightButtonUp(POINT client);
    void onCommand(int id);
    // Each key handler says whether the key was one of ours.
    bool onKeyDown(UINT key);
    bool onKeyUp(UINT key);
    bool onChar(UINT character);
    bool runKeyCommand(const KeyCommand& command, int key);
    void nudge(NudgeDirection direction, KeyModifiers modifiers);
    // The window's group operations leave out: this one while it is held.
    ImageView* heldView();
    // Sizes the window to the corner resize's requested size, of the image's
    // aspect or free, and paints the picture stretched to it.
    void showRequestedSize(bool keepAspect);
    // Built-in and pasted pictures have no file to offer.
    bool offersDragOut() const;
    // Drags the file out; the window closes only when the file really left.
    void dragOut();
    void onDropFiles(HDROP drop);
    // Makes the window layered, click-through and see-through as it asks,
    // and no more, and draws it with per-pixel alpha while it shows an
    // alpha shape.
    void applyLooks();
    // applyLooks when the window's painting no longer fits what it shows.
    void syncPaintingMode();
    // Paints a picture into the window by whichever path it is drawn with.
    void paintPicture(HDC dc, ImageData& picture, bool stretch);
    // The wheel acts on the image under the pointer, whichever window the
    // system sent it to: Ctrl + wheel steps the opacity, the plain wheel
    // zooms around the pointer.
    void onMouseWheel(int delta, POINT screen, bool control);
    void zoomByWheel();

    // Replaces the full image by its quarter turn and counts the turn; the
    // window is left as it was. False, with nothing changed, without memory
    // for the turned image.
    bool turnFullImage(bool clockwise);
    // Shows the picture decoded from `path` (the error image for null) and
    // makes it the window's image.
    void adoptImage(const char* path, ImagePtr decoded, int anchorX, int anchorY);
    void setHoverCursor(Point client, Size clientSize);
    // The hover cursor again, when the pointer is over the window and no
    // gesture holds it: after what the window waits for has changed.
    void refreshHoverCursor();
    // Shows the full image at `size`: itself when the size is its own,
    // otherwise a resized copy, made unless derivedImage already has it.
    // False, with nothing changed, when the copy cannot be made.
    bool showAtSize(Size size);
    void cancelResize();
    void dropRegion(bool redraw);
    // After a change of the shown picture's size: a kept cut mask far larger
    // than the picture shown now is freed, and an image with alpha that is
    // to show its shape and has lost its region gets the shape of the
    // picture shown now.
    void restoreAlphaShape();
    int ownerFactor() const;
    void close();
};

// Paints an image into a window's device context: 1:1 from the client's
// origin, only the part the context and the screen can show, or stretched
// to the client area. 8-bit images go through their cached logical palette;
// 32-bit ones are laid over the checkerboard.
// Failures are written into the window.
void paintImage(HWND window, HDC dc, ImageData* image, bool stretch);

// Makes `picture` the whole content of a window layered by per-pixel alpha,
// at the window's client size: 1:1 from the top-left or stretched to it, its
// alpha times `constantAlpha` / 255 blended with what lies below. A frame the
// system cannot make leaves the window showing the last one.
void paintLayered(HWND window, const ImageData& picture, bool stretch, uint8_t constantAlpha);
