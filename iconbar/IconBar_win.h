#pragma once
#include <windows.h>
#include <shellapi.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/SharedSettings.h"
#include "iconbar/BarButton.h"
#include "iconbar/BarMouse.h"
#include "iconbar/IconBarOwner.h"
#include "iconbar/TooltipWindow_win.h"
#include "image/ImageData.h"

// A path handed over by a second start, deferred to the bar's own queue.
constexpr UINT kDeferredPathMessage = WM_USER + 1;
constexpr int kBarIconResource = 111;

// The GIF bytes of one strip, held by the caller for the call.
struct StripGif {
    const uint8_t* data = nullptr;
    int size = 0;
};
struct StripGifs {
    StripGif normal, hover, pressed, inactive;
};

// The always-on-top strip of command buttons at the top of the screen, and
// the window at which everything for the view manager arrives. The view
// manager owns it; destroying it destroys both windows and frees the strips.
class IconBar {
public:
    // Registers the class "iconbar", creates the hidden bar window (accepting
    // dropped files) and its tooltip. Null, after telling the user, when the
    // system refuses.
    static std::unique_ptr<IconBar> create(HINSTANCE instance);
    ~IconBar();
    IconBar(const IconBar&) = delete;
    IconBar& operator=(const IconBar&) = delete;

    // Decodes the four strips, in the order normal, hover, pressed, inactive,
    // stopping at the first that does not decode (the user is told); when all
    // four decode, puts the bar at the top centre of its monitor's work area,
    // at the size of its DPI, and shows it. Returns whether the normal strip
    // is there, without which the bar has nothing to draw.
    bool loadStrips(const StripGifs& gifs);
    // The normal strip's size as shown; zero before it is loaded.
    Size stripSize() const;
    // The DPI the bar is drawn for: that of its monitor.
    int dpi() const { return shownDpi; }

    // The buttons, their commands and flags; every tooltip empty. The
    // buttons are placed for the bar's DPI (stripButtons), and the bar
    // moves them when its DPI changes.
    void setButtons(std::vector<BarButton> newButtons);
    // Copies the text; an index outside the buttons is ignored.
    void setTooltip(int button, const char* text);
    // Null drops everything meant for an owner; the owner outlives the bar.
    void setOwner(IconBarOwner* newOwner) { owner = newOwner; }

    // Inactive buttons show the inactive look and no hover or pressed look;
    // a left click on one raises nothing.
    void activateButton(int button);
    void deactivateButton(int button);
    // Recolours the background of the normal, hover and pressed strips and
    // draws every button from the normal strip; unsubdue puts back the normal
    // strip's own background colour, in all three.
    void subdue(int red, int green, int blue);
    void unsubdue();
    void enableTooltips() { tooltip->setEnabled(true); }
    void disableTooltips() { tooltip->setEnabled(false); }

    HWND window() const { return hwnd; }

private:
    IconBar() = default;
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT handleMessage(UINT msg, WPARAM wp, LPARAM lp);

    void onPaint();
    void onMouse(BarEventKind kind, POINT client, bool isShiftDown);
    void onTimer(unsigned timerId);
    void onCopyData(const COPYDATASTRUCT* data);
    void onDeferredPath();
    void onDropFiles(HDROP drop);
    void onDpiChanged(int newDpi, const RECT& suggested);
    // Makes the shown strips from the decoded ones at the bar's DPI.
    void scaleStrips();

    void step(const BarEvent& event);
    void apply(const BarAction& action);
    void passFile(const std::string& path);
    void setActive(int button, bool isActive);
    void recolourBackgrounds(int red, int green, int blue);
    // Draws the button's pixels from the strip into the context; the name
    // of the failing call, or null.
    const char* drawButtonFrom(HDC dc, ImageData* strip, int button);
    void drawButtonLook(int button, ButtonLook look);

    // Indexed by ButtonLook, then the inactive strip.
    enum { kInactiveStrip = 3, kStripCount = 4 };
    std::array<ImagePtr, kStripCount> strips;       // as decoded, 96 DPI; recoloured in place
    std::array<ImagePtr, kStripCount> shownStrips;  // the strips at shownDpi, drawn from
    int shownDpi = 96;
    bool isSubdued = false;
    std::array<int, kInactiveStrip> backgroundIndex{{-1, -1, -1}};  // of the first three strips
    RgbQuad savedBackground{};                                       // the normal strip's, at load
    std::vector<BarButton> buttons;
    std::vector<std::string> tooltipTexts;
    std::unique_ptr<TooltipWindow> tooltip;
    BarMouseState mouse;
    std::deque<std::string> deferredPaths;  // handed over, not yet passed on
    IconBarOwner* owner = nullptr;  // the view manager, which outlives the bar
    HINSTANCE instance = nullptr;
    HWND hwnd = nullptr;
};
