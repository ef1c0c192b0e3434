#pragma once
#include <windows.h>

#include <memory>

#include "base/SettingsDialog_win.h"
#include "base/SharedSettings.h"

// The transparency settings dialog: the background tolerance, the thinning
// passes and the nesting, stored and broadcast by OK and Apply. Made hidden
// at start-up, shown by the menu, hidden by OK and Cancel.
class TransparencyDialog : public SettingsDialog {
public:
    // Null when the dialog cannot be made. The settings outlive the dialog.
    static std::unique_ptr<TransparencyDialog> create(HINSTANCE instance, SharedSettings& settings);

    // Stores the three edits and tells every subscriber.
    void apply();

protected:
    INT_PTR handleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) override;

private:
    explicit TransparencyDialog(SharedSettings& sharedSettings) : settings(&sharedSettings) {}
    void fill();

    SharedSettings* settings;  // owned by start-up, outlives the dialog
};
