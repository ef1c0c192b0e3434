#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "base/GdiHandles_win.h"

constexpr const wchar_t* kTooltipClass = L"TTWIN";

// The framed line of text that names an icon bar button: a hidden popup owned
// by the bar's window, placed next to the pointer and shown on the bar's
// word. The icon bar owns exactly one; destroying it destroys the window and
// unregisters its class.
class TooltipWindow {
public:
    // Registers the class and creates the hidden window and the font, of
    // `fontHeight` pixels at 96 DPI and scaled to `dpi`; null, after
    // telling the user, when the system refuses.
    static std::unique_ptr<TooltipWindow> create(HWND owner, int fontHeight, const char* faceName, int dpi);
    ~TooltipWindow();
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    // Takes the text and moves the window next to the pointer, sized to the
    // text, without showing it. A null text changes nothing.
    void place(const char* newText);
    // Shows the window without activating it, unless tooltips are disabled.
    void show();
    void hide();
    // Disabling does not hide a window that already shows.
    void setEnabled(bool enabled) { isEnabled = enabled; }
    // Makes the font, the margins and the distances from the pointer those
    // of `dpi` from the next placement on; false, after telling the user,
    // when the font cannot be made (the old one stays).
    bool setDpi(int dpi);

private:
    TooltipWindow(int designedFontHeight, const char* faceName)
        : fontHeight(designedFontHeight), face(faceName) {}
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void onPaint();

    HWND hwnd = nullptr;
    HWND owner = nullptr;  // the icon bar's window, which outlives this one
    HINSTANCE instance = nullptr;
    POINT pointer{};  // screen position at the last placement
    std::string text;
    int fontHeight;    // pixels at 96 DPI
    std::string face;
    int dpi = 96;      // of the monitor the owner is on
    GdiObject<HFONT> font;
    bool isEnabled = true;
};
