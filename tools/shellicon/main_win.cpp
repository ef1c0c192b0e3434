// Prints the icon the shell shows for a file type, for the end-to-end test of
// the installer, which cannot look at Explorer:
//   zavel_shellicon ICON-LOCATION
// ICON-LOCATION is a DefaultIcon value such as "C:\Program Files\Zavel\zavel.exe",-112:
// the shell's own parser splits it (a negative index names a resource id)
// and ExtractIconExW loads the icon. Prints "WIDTHxHEIGHT CHECKSUM" of its
// colour pixels, so two locations can be told apart; exits with 1 when the
// location names no icon.
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// An icon we extracted and must destroy.
class OwnedIcon {
public:
    explicit OwnedIcon(HICON h) : handle(h) {}
    ~OwnedIcon() { if (handle) DestroyIcon(handle); }
    OwnedIcon(const OwnedIcon&) = delete;
    OwnedIcon& operator=(const OwnedIcon&) = delete;
    HICON get() const { return handle; }
private:
    HICON handle;
};

// FNV-1a over the icon's colour bitmap as 32-bit top-down rows.
bool describeIcon(HICON icon, int& width, int& height, uint32_t& checksum) {
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return false;
    BITMAP bitmap{};
    const bool hasColour = info.hbmColor && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    std::vector<uint8_t> pixels;
    if (hasColour) {
        width = bitmap.bmWidth;
        height = bitmap.bmHeight;
        BITMAPINFO header{};
        header.bmiHeader.biSize = sizeof header.bmiHeader;
        header.bmiHeader.biWidth = width;
        header.bmiHeader.biHeight = -height;
        header.bmiHeader.biPlanes = 1;
        header.bmiHeader.biBitCount = 32;
        header.bmiHeader.biCompression = BI_RGB;
        pixels.resize(static_cast<size_t>(width) * height * 4);
        HDC screen = GetDC(nullptr);
        GetDIBits(screen, info.hbmColor, 0, height, pixels.data(), &header, DIB_RGB_COLORS);
        ReleaseDC(nullptr, screen);
    }
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    checksum = 2166136261u;
    for (uint8_t byte : pixels) checksum = (checksum ^ byte) * 16777619u;
    return hasColour;
}

}  // namespace

int main() {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc != 2) {
        std::fprintf(stderr, "usage: zavel_shellicon ICON-LOCATION\n");
        return 2;
    }
    std::wstring location = argv[1];
    LocalFree(argv);
    // Cuts the string at the comma and takes the quotes away.
    const int index = PathParseIconLocationW(&location[0]);
    HICON large = nullptr;
    if (ExtractIconExW(location.c_str(), index, &large, nullptr, 1) != 1 || !large) return 1;
    OwnedIcon icon(large);
    int width = 0;
    int height = 0;
    uint32_t checksum = 0;
    if (!describeIcon(icon.get(), width, height, checksum)) return 1;
    std::printf("%dx%d %08x\n", width, height, static_cast<unsigned>(checksum));
    return 0;
}
