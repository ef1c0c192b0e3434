#pragma once
// Shared by the icon bar tests: a real bar made as the view manager makes
// it, with a handler that records every event.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandTable.h"
#include "view/ProgramResources_win.h"
#include "iconbar/IconBar_win.h"
#include "resources/resource.h"
#include "testsupport/WinTestSupport_win.h"
#include "testsupport/ImageViewTesting_win.h"

struct BarEventRecord {
    int kind;
    UINT message;
    WPARAM a;
    LPARAM b;
    std::string path;  // a file event's path, copied while it was valid
    bool operator==(const BarEventRecord& other) const {
        return kind == other.kind && message == other.message && a == other.a &&
               (kind == kFileEvent ? path == other.path : b == other.b);
    }
};

inline std::ostream& operator<<(std::ostream& out, const BarEventRecord& e) {
    out << "(kind " << e.kind << ", message " << e.message << ", " << e.a << ", ";
    if (e.kind == kFileEvent) return out << "\"" << e.path << "\")";
    return out << e.b << ")";
}

inline BarEventRecord buttonEvent(int mode, int command) { return {kButtonEvent, 0, WPARAM(mode), command, {}}; }
inline BarEventRecord fileEvent(const std::string& path) { return {kFileEvent, 0, 0, 0, path}; }

inline StripGif stripGif(int id) {
    const BuiltinGif gif = lockGifResource(GetModuleHandleA(nullptr), id);
    return {gif.data, gif.size};
}

// The index of the bar button bound to a command name.
inline int buttonNamed(const char* name) {
    for (int i = 0; i < kBarButtonCount; ++i) {
        if (std::string(kButtonBindings[i].commandName) == name) return i;
    }
    ADD_FAILURE() << "no button " << name;
    return 0;
}

// A client point in the middle of a button.
inline POINT middleOf(int button) {
    return {(kButtonBindings[button].left + kButtonBindings[button].right) / 2, 8};
}

class IconBarTest : public ::testing::Test {
public:
    void SetUp() override {
        bar = IconBar::create(GetModuleHandleA(nullptr));
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->loadStrips({stripGif(IDG_BAR_NORMAL), stripGif(IDG_BAR_HOVER), stripGif(IDG_BAR_PRESSED),
                                     stripGif(IDG_BAR_INACTIVE)}));
        bar->setButtons(barButtons(bar->stripSize().height));
        for (int i = 0; i < kBarButtonCount; ++i) {
            const int command = findCommand(kButtonBindings[i].commandName);
            bar->setTooltip(i, kCommands[command].tooltip);
        }
        bar->setHandler(record, this);
        pumpMessages();
    }
    void TearDown() override {
        bar.reset();
        pumpMessages();
    }

    static int record(void* context, int kind, UINT message, WPARAM a, LPARAM b) {
        auto* test = static_cast<IconBarTest*>(context);
        BarEventRecord e{kind, message, a, b, {}};
        if (kind == kFileEvent) e.path = reinterpret_cast<const char*>(b);
        test->events.push_back(e);
        return 0;
    }

    HWND window() const { return bar->window(); }
    void send(UINT msg, POINT client, WPARAM keys = 0) {
        SendMessageA(window(), msg, keys, MAKELPARAM(client.x, client.y));
    }
    void timer(int id) { SendMessageA(window(), WM_TIMER, static_cast<WPARAM>(id), 0); }

    std::unique_ptr<IconBar> bar;
    std::vector<BarEventRecord> events;
};
