/*
 * Calls the owner synchronously for a raised button and drops other actions.
 */
#include "iconbar/IconBarOwner.h"

void tellOwner(IconBarOwner& owner, const BarAction& action) {
    if (action.kind == BarActionKind::RaiseButton) {
        owner.barButtonPressed(action.command, static_cast<ButtonMode>(action.mode));
    }
}
