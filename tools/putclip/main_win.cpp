// Puts a picture file on the clipboard the way another program would, for
// the end-to-end tests:
//   zavel_putclip png FILE.png    the file's bytes under the registered "PNG" format
//   zavel_putclip dib FILE.bmp    the file without its 14-byte header as CF_DIB
// Exits with 1 when the file cannot be read or the clipboard not written.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/WideText_win.h"

namespace {

constexpr size_t kBmpFileHeaderBytes = 14;

std::vector<char> readWholeFile(const char* path) {
    std::vector<char> bytes;
    FILE* file = _wfopen(toWide(path).c_str(), L"rb");
    if (!file) return bytes;
    char buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + count);
    std::fclose(file);
    return bytes;
}

bool putOnClipboard(UINT format, const char* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block) return false;
    std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(block);
        return false;
    }
    const bool isPut = EmptyClipboard() && SetClipboardData(format, block);
    if (!isPut) GlobalFree(block);
    CloseClipboard();
    return isPut;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "png") != 0 && std::strcmp(argv[1], "dib") != 0)) {
        std::fprintf(stderr, "usage: zavel_putclip png|dib FILE\n");
        return 2;
    }
    const std::vector<char> file = readWholeFile(argv[2]);
    const bool isPng = std::strcmp(argv[1], "png") == 0;
    const size_t skipped = isPng ? 0 : kBmpFileHeaderBytes;
    if (file.size() <= skipped) return 1;
    const UINT format = isPng ? RegisterClipboardFormatW(L"PNG") : CF_DIB;
    return putOnClipboard(format, file.data() + skipped, file.size() - skipped) ? 0 : 1;
}
