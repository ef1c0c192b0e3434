#pragma once
#include <windows.h>

#include <utility>

// A menu we loaded and must destroy: one owner, moved, never copied. The
// Win32 calls stay at the call sites; this only guarantees the DestroyMenu.
class OwnedMenu {
public:
    explicit OwnedMenu(HMENU h = nullptr) : handle(h) {}
    ~OwnedMenu() {
        if (handle) DestroyMenu(handle);
    }
    OwnedMenu(OwnedMenu&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    OwnedMenu& operator=(OwnedMenu&& other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }
    OwnedMenu(const OwnedMenu&) = delete;
    OwnedMenu& operator=(const OwnedMenu&) = delete;
    HMENU get() const { return handle; }

private:
    HMENU handle;
};
