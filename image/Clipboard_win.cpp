#include "image/Clipboard_win.h"

#include <cstring>

#include "base/DroppedPaths_win.h"
#include "base/FileDropBlock.h"
#include "base/SystemError_win.h"
#include "image/PackedDib.h"
#include "image/PngLoader.h"
#include "image/PngWriter.h"

namespace {

// The clipboard has one holder at a time, and other programs hold it for a
// moment while they read or write it: a few tries a little apart, no more,
// so a program that keeps it open cannot hang the key press.
constexpr int kOpenTries = 10;
constexpr DWORD kOpenRetryMs = 20;

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        for (int attempt = 0; attempt < kOpenTries && !isOpen; ++attempt) {
            if (attempt > 0) Sleep(kOpenRetryMs);
            isOpen = OpenClipboard(owner) != FALSE;
        }
        if (!isOpen) reportSystemError("OpenClipboard");
    }
    ~OpenedClipboard() {
        if (isOpen) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool isOpened() const { return isOpen; }

private:
    bool isOpen = false;
};

// Global memory we allocated, freed unless the clipboard took it.
class GlobalBlock {
public:
    explicit GlobalBlock(HGLOBAL block) : handle(block) {}
    ~GlobalBlock() {
        if (handle) GlobalFree(handle);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    HGLOBAL get() const { return handle; }
    void release() { handle = nullptr; }

private:
    HGLOBAL handle;
};

// A global block's bytes while it is locked, and how many there are.
class LockedBlock {
public:
    explicit LockedBlock(HANDLE block)
        : handle(block), bytes(block ? static_cast<uint8_t*>(GlobalLock(block)) : nullptr),
          size(bytes ? GlobalSize(block) : 0) {}
    ~LockedBlock() {
        if (bytes) GlobalUnlock(handle);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;
    uint8_t* data() const { return bytes; }
    size_t byteCount() const { return size; }

private:
    HANDLE handle;
    uint8_t* bytes;
    size_t size;
};

UINT pngFormat() { return RegisterClipboardFormatW(kPngClipboardFormat); }

// Hands a block to the open clipboard, which owns it from then on.
bool offer(UINT format, GlobalBlock& block) {
    if (!block.get() || !SetClipboardData(format, block.get())) return false;
    block.release();
    return true;
}

bool offerBytes(UINT format, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
    {
        LockedBlock locked(block.get());
        if (!locked.data()) return false;
        std::memcpy(locked.data(), bytes.data(), bytes.size());
    }
    return offer(format, block);
}

std::vector<std::string> readFileNames() {
    HANDLE block = GetClipboardData(CF_HDROP);
    {
        LockedBlock locked(block);
        if (!isWholeFileDropBlock(locked.data(), locked.byteCount())) return {};
    }
    return droppedPaths(static_cast<HDROP>(block));
}

using PictureDecoder = ImageData* (*)(const uint8_t* data, size_t size);

ImagePtr readPicture(UINT format, PictureDecoder decode) {
    LockedBlock locked(GetClipboardData(format));
    if (!locked.data()) return nullptr;
    return ImagePtr(decode(locked.data(), locked.byteCount()));
}

}  // namespace

ClipboardContent readClipboard(HWND owner) {
    ClipboardContent content;
    OpenedClipboard clipboard(owner);
    if (!clipboard.isOpened()) return content;
    if (IsClipboardFormatAvailable(CF_HDROP)) {
        content.paths = readFileNames();
        if (!content.paths.empty()) return content;
    }
    const struct {
        UINT format;
        PictureDecoder decode;
    } pictureFormats[] = {{pngFormat(), loadPngData}, {CF_DIBV5, loadPackedDib}, {CF_DIB, loadPackedDib}};
    for (const auto& candidate : pictureFormats) {
        if (candidate.format == 0 || !IsClipboardFormatAvailable(candidate.format)) continue;
        content.picture = readPicture(candidate.format, candidate.decode);
        if (content.picture) break;
    }
    return content;
}

bool copyToClipboard(HWND owner, const ImageData& picture, const std::string& filePath) {
    // Both encodings are made before the clipboard is taken, which other
    // programs wait for while it is open.
    const std::vector<uint8_t> dib = packDibV5(picture);
    const std::vector<uint8_t> png = encodePng(picture);
    OpenedClipboard clipboard(owner);
    if (!clipboard.isOpened() || !EmptyClipboard()) return false;
    bool hasOffered = offerBytes(CF_DIBV5, dib);
    const UINT pngClipboardFormat = pngFormat();
    if (pngClipboardFormat != 0) hasOffered = offerBytes(pngClipboardFormat, png) || hasOffered;
    if (!filePath.empty()) {
        GlobalBlock files(newFileDropBlock(filePath));
        hasOffered = offer(CF_HDROP, files) || hasOffered;
    }
    return hasOffered;
}
