#pragma once
#include <windows.h>

#include <memory>

#include "base/SettingsDialog_win.h"
#include "base/SharedSettings.h"
#include "slideshow/HotSpot_win.h"

// What the hot spots send the dialog, private to it: the right one forward,
// the left one back.
constexpr UINT kHotSpotForwardMessage = WM_USER + 5;
constexpr UINT kHotSpotBackwardMessage = WM_USER + 6;

// The slide show settings dialog: period, dissolve, frame count and step,
// with two hot spots that flip through the images. Made hidden at start-up,
// shown by the menu, hidden by its close box.
class SlideShowDialog : public SettingsDialog {
public:
    // Null when the dialog cannot be made. The settings outlive the dialog.
    static std::unique_ptr<SlideShowDialog> create(HINSTANCE instance, SharedSettings& settings);

    // Stores every control's value and tells every subscriber, this dialog too.
    void apply();
    // Shows the settings as stored; Apply is disabled until the next edit.
    void fill();

protected:
    INT_PTR handleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) override;

private:
    explicit SlideShowDialog(SharedSettings& sharedSettings) : settings(&sharedSettings) {}
    std::unique_ptr<HotSpot> makeHotSpot(int placeholderId, UINT message) const;
    INT_PTR onCommand(int id, int code);

    SharedSettings* settings;  // owned by start-up, outlives the dialog
    std::unique_ptr<HotSpot> forwardSpot;
    std::unique_ptr<HotSpot> backwardSpot;
};
