#pragma once
#include <windows.h>

#include <memory>

constexpr const wchar_t* kHotSpotClass = L"ZavHotSpot";
constexpr const wchar_t* kHotSpotTitle = L"KeyPad";
constexpr UINT kHotSpotFlashTimerId = 1;
constexpr UINT kHotSpotFlashMs = 100;

// A thin bar on a dialog that sends its message to the dialog when the
// pointer moves onto it: once per visit, until the dialog re-arms it.
// The dialog owns the record; the bar window is the dialog's child and goes
// with it.
class HotSpot {
public:
    ~HotSpot();
    HotSpot(const HotSpot&) = delete;
    HotSpot& operator=(const HotSpot&) = delete;

    // `area` is in the parent's client coordinates, both corners inside the
    // bar. Null when the window cannot be made.
    static std::unique_ptr<HotSpot> create(HWND parent, const RECT& area, UINT message);

    void arm() { isArmed = true; }
    HWND window() const { return hwnd; }

private:
    HotSpot(HWND parentWindow, UINT triggerMessage) : parent(parentWindow), message(triggerMessage) {}
    static LRESULT CALLBACK windowProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
    void onSetCursor();
    void onTimer();
    void fillWith(int colourIndex);

    HWND hwnd = nullptr;
    HWND parent;   // the dialog, told of each trigger
    UINT message;  // sent to the parent on a trigger
    bool isArmed = true;
};
