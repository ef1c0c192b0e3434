#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

// A modeless settings dialog made from a dialog template: the object behind
// it is reached from the shared dialog procedure, which stores it at
// WM_INITDIALOG and hands it every later message. Start-up owns each dialog
// object for the whole process; the object destroys its window.
class SettingsDialog {
public:
    virtual ~SettingsDialog();
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;

    HWND window() const { return dialog; }
    void show() const { ShowWindow(dialog, SW_SHOW); }

    // Gives a message meant for one of the open settings dialogs (or their
    // controls) the dialog keyboard: Tab and Shift-Tab between the fields,
    // Enter for the default button, Escape for Cancel. True when a dialog
    // took it; the message loop then neither translates nor dispatches it.
    static bool takeDialogMessage(MSG& msg);

protected:
    SettingsDialog() = default;
    // Creates the hidden dialog from the template and centres it on the
    // work area above every other window. False when it cannot be made.
    bool createDialog(HINSTANCE instance, int templateId);
    // The result the dialog procedure returns for the message.
    virtual INT_PTR handleMessage(HWND window, UINT msg, WPARAM wp, LPARAM lp) = 0;

    HWND dialog = nullptr;

private:
    static INT_PTR CALLBACK dialogProc(HWND window, UINT msg, WPARAM wp, LPARAM lp);
};

// The text of a control, at most capacity - 1 characters.
std::string controlText(HWND control, size_t capacity);
