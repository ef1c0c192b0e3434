#pragma once
// Shared by the icon bar tests, native and Windows: an owner that records
// every call, and the strip's buttons bound as a test owner binds them.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "iconbar/BarStrip.h"
#include "iconbar/IconBarOwner.h"

enum class OwnerCallKind { Button, Key, Timer, Settings, Menu, File };

struct OwnerCall {
    OwnerCallKind kind;
    int64_t first = 0;   // command, key, timer, subscriber or menu id
    int64_t second = 0;  // mode, key data or change
    std::string path;    // a file's, copied while it was valid
    bool operator==(const OwnerCall& other) const {
        return kind == other.kind && first == other.first && second == other.second && path == other.path;
    }
};

inline std::ostream& operator<<(std::ostream& out, const OwnerCall& call) {
    static const char* const names[] = {"button", "key", "timer", "settings", "menu", "file"};
    out << names[static_cast<int>(call.kind)] << "(";
    if (call.kind == OwnerCallKind::File) return out << "\"" << call.path << "\")";
    return out << call.first << ", " << call.second << ")";
}

inline OwnerCall buttonCall(int command, ButtonMode mode) { return {OwnerCallKind::Button, command, mode, {}}; }
inline OwnerCall keyCall(int key, uint32_t data) { return {OwnerCallKind::Key, key, data, {}}; }
inline OwnerCall timerCall(unsigned id) { return {OwnerCallKind::Timer, id, 0, {}}; }
inline OwnerCall settingsCall(int32_t subscriber, int32_t change) {
    return {OwnerCallKind::Settings, subscriber, change, {}};
}
inline OwnerCall menuCall(int id) { return {OwnerCallKind::Menu, id, 0, {}}; }
inline OwnerCall fileCall(const std::string& path) { return {OwnerCallKind::File, 0, 0, path}; }

class RecordingOwner : public IconBarOwner {
public:
    void barButtonPressed(int command, ButtonMode mode) override { calls.push_back(buttonCall(command, mode)); }
    void barKeyPressed(int virtualKey, uint32_t keyData) override { calls.push_back(keyCall(virtualKey, keyData)); }
    void barTimerFired(unsigned timerId) override { calls.push_back(timerCall(timerId)); }
    void barSettingsChanged(int32_t subscriberId, SettingsChange change) override {
        calls.push_back(settingsCall(subscriberId, change));
    }
    void barMenuChosen(int menuId) override { calls.push_back(menuCall(menuId)); }
    void barFileArrived(const char* path) override { calls.push_back(fileCall(path)); }

    std::vector<OwnerCall> calls;
};

// The command a test binds to a button: unlike any button index, so that a
// mix-up of the two shows.
inline int commandOf(int button) { return 100 + button; }

// The strip's buttons with the flags the program gives them: the pushes
// repeat, the menu acts on the press, the grip moves the bar.
inline std::vector<BarButton> boundStripButtons(int dpi) {
    std::vector<BarButton> buttons = stripButtons(dpi);
    for (int i = 0; i < kStripButtonCount; ++i) buttons[i].command = commandOf(i);
    buttons[kPushApartButton].flags = kRepeats;
    buttons[kPullTogetherButton].flags = kRepeats;
    buttons[kMenuButton].flags = kActsOnPress;
    buttons[kGripButton].flags = kDragHandle;
    return buttons;
}
