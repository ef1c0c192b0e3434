#pragma once
#include <windows.h>

class ImageView;

// What an image window asks of whoever owns it. The view manager implements
// it; a window made without one (a null owner) does these things alone or
// not at all, as each caller says.
class ViewOwner {
public:
    virtual ~ViewOwner() = default;

    // Closes the view's window and deletes the view: the caller must not
    // touch the view afterwards.
    virtual void closeImage(ImageView* view) = 0;
    // The highest image window of this process in the z-order, or null.
    virtual HWND topImageWindow() const = 0;
    // The divisor every window of the group reduces by, kept within 2..10.
    virtual int groupZoomFactor() const = 0;
    // Opens a file dropped on an image window in a window of its own.
    virtual void openDroppedImage(const char* path) = 0;
    // An image window gained (or lost) the keyboard focus; `other` is the
    // window that lost (or gains) it.
    virtual void iconBarFocus(bool gained, HWND other) = 0;
};
