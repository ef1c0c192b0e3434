#pragma once
#include <windows.h>

#include "base/SlideShowRequests.h"

class ImageView;

// How "fit all" fits every other image to the top one.
enum class FitKind {
    Inside,     // inside the top image, keeping each picture's shape
    Exactly,    // the top image's size exactly
    MatchArea,  // the top image's area, keeping each picture's shape
};

// What an image window asks of whoever owns it. The view manager implements
// it; a window made without one (a null owner) does these things alone or
// not at all, as each caller says.
class ViewOwner {
public:
    virtual ~ViewOwner() = default;

    // Closes the view's window and deletes the view: the caller must not
    // touch the view afterwards.
    virtual void closeImage(ImageView* view) = 0;
    // The image window the user sees above the others, or null.
    virtual HWND topImageWindow() const = 0;
    // Puts the view's window below every other window; the image then on
    // top takes the focus.
    virtual void sinkImage(ImageView* view) = 0;
    // The view's window has just come above the other image windows (a
    // click's activation, a zoom).
    virtual void broughtToTop(ImageView* view) = 0;
    // The divisor every window of the group reduces by, kept within 2..10.
    virtual int groupZoomFactor() const = 0;
    // Opens a file dropped on an image window in a window of its own.
    virtual void openDroppedImage(const char* path) = 0;
    // An image window gained (or lost) the keyboard focus; `other` is the
    // window that lost (or gains) it.
    virtual void iconBarFocus(bool gained, HWND other) = 0;
    // The owner's group divisor, set by a digit key before zooming all.
    virtual void setGroupZoomFactor(int factor) = 0;

    // Operations over every image window. `exclude` is a window the
    // operation leaves where it is (the one held with the mouse), or null.
    // `key` must stay down for a force layout to go on, or is 0 for a
    // single burst.
    virtual void forceLayout(int key, bool attract) = 0;
    virtual void collect(ImageView* exclude) = 0;
    virtual void distribute(ImageView* exclude) = 0;
    virtual void center(ImageView* exclude) = 0;
    virtual void corner(ImageView* exclude) = 0;
    virtual void zoomAll(ImageView* exclude) = 0;
    virtual void actualSizeAll() = 0;
    virtual void fitAll(FitKind kind) = 0;
    // Puts one window (or every window, for null) in its cell of the
    // screen's tiling.
    virtual void tileScreen(ImageView* only) = 0;

    // The slide show and its dissolve.
    // `from` null stands for the top image window.
    virtual void cycleImages(ImageView* from, bool activate, CycleDirection direction) = 0;
    virtual void setSlideShow(ShowRequest request) = 0;
    // A dissolve by hand, whatever the settings say; the direction is the
    // key's, Shift taken as it was when the key was pressed.
    virtual void startDissolve(CycleDirection direction) = 0;

    // Lists the program folder and every image's path in the help window.
    virtual void listPaths() = 0;
    // Opens the images of a layout file; false when the file is not one.
    virtual bool loadLayout(const char* path) = 0;
    // Ctrl+V on `from`: opens the files or the picture on the clipboard.
    virtual void pasteClipboard(ImageView* from) = 0;
};
