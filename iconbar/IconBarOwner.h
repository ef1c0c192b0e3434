#pragma once
#include <cstdint>

#include "base/SharedSettings.h"
#include "iconbar/BarButton.h"
#include "iconbar/BarMouse.h"

// What the icon bar hands to whoever owns it: everything that arrives at the
// bar's window and is not the bar's own business. The view manager
// implements it; a bar without an owner drops these.
class IconBarOwner {
public:
    virtual ~IconBarOwner() = default;

    // A button fired: the command its owner bound to it, and how it was pressed.
    virtual void barButtonPressed(int command, ButtonMode mode) = 0;
    // A key went down while the bar had the focus: its virtual-key code and
    // the message's key data (repeat count, scan code, flags), enough to send
    // the key on to another window as if typed there.
    virtual void barKeyPressed(int virtualKey, uint32_t keyData) = 0;
    // A timer on the bar's window that is not one of the bar's own.
    virtual void barTimerFired(unsigned timerId) = 0;
    // The settings broadcast: the id under which the bar's window subscribed
    // and what changed.
    virtual void barSettingsChanged(int32_t subscriberId, SettingsChange change) = 0;
    // A main menu item, opened over the bar, was chosen.
    virtual void barMenuChosen(int menuId) = 0;
    // A file dropped on the bar or handed over by a second start; the path is
    // valid only during the call.
    virtual void barFileArrived(const char* path) = 0;
};

// The owner's share of one action of the bar's mouse handling: a raised
// button becomes barButtonPressed. Every other action is the window's own.
void tellOwner(IconBarOwner& owner, const BarAction& action);
