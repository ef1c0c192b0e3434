#pragma once
// Shared by the icon bar tests: a real bar with the program's strips, its
// buttons bound as a test owner binds them, and an owner that records
// every call.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "iconbar/IconBarOwnerTesting.h"
#include "iconbar/IconBar_win.h"
#include "resources/resource.h"
#include "testsupport/WinTestSupport_win.h"
#include "testsupport/WindowInput_win.h"

// A client point in the middle of a button.
inline POINT middleOf(int button) { return {(kStripColumns[button].left + kStripColumns[button].right) / 2, 8}; }

// The size of `text` in the tooltip's face, Verdana, `fontHeight` pixels high.
inline SIZE tooltipTextExtent(const std::string& text, int fontHeight) {
    LOGFONTW face{};
    face.lfHeight = fontHeight;
    lstrcpynW(face.lfFaceName, L"Verdana", LF_FACESIZE);
    HFONT font = CreateFontIndirectW(&face);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE extent{};
    const std::wstring wide = toWide(text);
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return extent;
}

// The text a test gives the button's tooltip.
inline std::string tooltipOf(int button) { return "The tooltip of button " + std::to_string(button); }

class IconBarTest : public ::testing::Test {
public:
    void SetUp() override {
        bar = IconBar::create(GetModuleHandleW(nullptr));
        ASSERT_TRUE(bar);
        const std::vector<uint8_t> normal = builtinGifBytes(IDG_BAR_NORMAL);
        const std::vector<uint8_t> hover = builtinGifBytes(IDG_BAR_HOVER);
        const std::vector<uint8_t> pressed = builtinGifBytes(IDG_BAR_PRESSED);
        const std::vector<uint8_t> inactive = builtinGifBytes(IDG_BAR_INACTIVE);
        ASSERT_TRUE(bar->loadStrips({stripOf(normal), stripOf(hover), stripOf(pressed), stripOf(inactive)}));
        bar->setButtons(boundStripButtons(bar->dpi()));
        for (int i = 0; i < kStripButtonCount; ++i) bar->setTooltip(i, tooltipOf(i).c_str());
        bar->setOwner(&owner);
        pumpMessages();
    }
    void TearDown() override {
        bar.reset();
        pumpMessages();
    }

    HWND window() const { return bar->window(); }
    void send(UINT msg, POINT client, WPARAM keys = 0) {
        SendMessageW(window(), msg, keys, MAKELPARAM(client.x, client.y));
    }
    void timer(int id) { SendMessageW(window(), WM_TIMER, static_cast<WPARAM>(id), 0); }
    std::vector<OwnerCall>& calls() { return owner.calls; }

    RecordingOwner owner;  // outlives the bar
    std::unique_ptr<IconBar> bar;

private:
    static StripGif stripOf(const std::vector<uint8_t>& bytes) {
        return {bytes.data(), static_cast<int>(bytes.size())};
    }
};
