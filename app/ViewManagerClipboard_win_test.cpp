// Copying and pasting through the system's clipboard, in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/LongPath_win.h"
#include "image/Clipboard_win.h"
#include "image/Alpha.h"
#include "image/PackedDib.h"
#include "image/PngWriter.h"
#include "layoutfile/LayoutPaths.h"
#include "layoutfile/SaveLayout_win.h"
#include "testsupport/ViewManagerTesting_win.h"

namespace {

// 7 x 5, some pixels see-through, some half, none alike: what a copy must
// keep to the last bit.
ImagePtr translucentPicture() {
    ImagePtr picture(newImageData());
    if (!picture || !allocatePixels(*picture, 7, 5, 32)) return nullptr;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            uint8_t* pixel = picture->rows[y] + 4 * x;
            const uint8_t alpha = static_cast<uint8_t>(x * 40 + y * 3);
            pixel[0] = premultiplied(static_cast<uint8_t>(200 - y * 30), alpha);
            pixel[1] = premultiplied(static_cast<uint8_t>(x * 35), alpha);
            pixel[2] = premultiplied(static_cast<uint8_t>(90 + x * y * 5), alpha);
            pixel[3] = alpha;
        }
    }
    return picture;
}

// Every pixel's bytes, row by row.
std::vector<uint8_t> pixelBytes(const ImageData& image) {
    std::vector<uint8_t> bytes;
    const size_t rowBytes = size_t(imageWidth(image)) * size_t(imageBitCount(image) / 8);
    for (int y = 0; y < image.height; ++y) bytes.insert(bytes.end(), image.rows[y], image.rows[y] + rowBytes);
    return bytes;
}

HGLOBAL globalBytes(const std::vector<uint8_t>& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (block) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// Puts the blocks on the clipboard in place of what it held; it owns them.
bool putOnClipboard(const std::vector<std::pair<UINT, HANDLE>>& blocks) {
    if (!OpenClipboard(nullptr)) return false;
    bool isPut = EmptyClipboard() != FALSE;
    for (const auto& block : blocks) isPut = SetClipboardData(block.first, block.second) && isPut;
    CloseClipboard();
    return isPut;
}

bool clipboardHas(UINT format) {
    if (!OpenClipboard(nullptr)) return false;
    const bool has = IsClipboardFormatAvailable(format) != FALSE;
    CloseClipboard();
    return has;
}

const ImageView* newestView(const ViewManager& manager) {
    return manager.openViews().empty() ? nullptr : manager.openViews().back().get();
}

const ReplaceQuestion kNeverAsked = [](const std::string& path) {
    ADD_FAILURE() << "asked about " << path;
    return false;
};

}  // namespace

// A picture without a file, copied and pasted again: the new window shows
// the very pixels, alpha and all, and goes by the clipboard's name.
TEST_F(ViewManagerTest, ACopiedPicturePastesWithItsPixelsAndAlpha) {
    const ImagePtr original = translucentPicture();
    ASSERT_TRUE(original);
    ImagePtr picture = translucentPicture();
    ImageView* source = ImageView::fromWindow(owner->openPasted(std::move(picture), nullptr));
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->showsPastedPicture());
    source->copyToClipboard();
    EXPECT_TRUE(clipboardHas(CF_DIBV5));
    EXPECT_TRUE(clipboardHas(RegisterClipboardFormatW(kPngClipboardFormat)));
    EXPECT_FALSE(clipboardHas(CF_HDROP)) << "a pasted picture has no file to offer";

    {
        HeldKeys control(false, true);
        SendMessageW(source->window(), WM_KEYDOWN, 'V', 0);
    }
    ASSERT_EQ(owner->openViews().size(), 2u);
    const ImageView* pasted = newestView(*owner);
    EXPECT_EQ(pasted->imagePath(), kClipboardImagePath);
    EXPECT_TRUE(pasted->showsPastedPicture());
    ASSERT_TRUE(pasted->fullSizeImage());
    EXPECT_EQ(imageBitCount(*pasted->fullSizeImage()), 32);
    EXPECT_EQ(pixelBytes(*pasted->fullSizeImage()), pixelBytes(*original));
}

// Each picture format another program may put there alone: PNG, the
// version 5 bitmap and the plain one.
TEST_F(ViewManagerTest, APastedPictureComesFromWhicheverFormatTheClipboardHolds) {
    const ImagePtr original = translucentPicture();
    ASSERT_TRUE(original);
    const struct {
        const char* name;
        UINT format;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"PNG", RegisterClipboardFormatW(kPngClipboardFormat), encodePng(*original)},
        {"CF_DIBV5", CF_DIBV5, packDibV5(*original)},
        {"CF_DIB", CF_DIB, packDibV5(*original)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(putOnClipboard({{c.format, globalBytes(c.bytes)}}));
        owner->barKeyPressed('V', 0);  // no Ctrl: the key goes on to the top image, if any
        EXPECT_TRUE(owner->openViews().empty());
        {
            HeldKeys control(false, true);
            owner->barKeyPressed('V', 0);
        }
        ASSERT_EQ(owner->openViews().size(), 1u);
        const ImageView* pasted = newestView(*owner);
        ASSERT_TRUE(pasted->fullSizeImage());
        EXPECT_EQ(pixelBytes(*pasted->fullSizeImage()), pixelBytes(*original));
        // Centred on the work area.
        const RECT area = workArea();
        const RECT window = windowRect(pasted->window());
        EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 1);
        EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 1);
        closeAll();
    }
}

// File names on the clipboard open as files dropped on the bar, in their
// order; a copy of an image with a file offers the file too.
TEST_F(ViewManagerTest, PastedFileNamesOpenInTheirOrder) {
    const std::vector<std::string> paths = {flatGif("paste-first.gif", 30, 20, kRed),
                                            flatGif("paste-second.gif", 40, 20, kGreen),
                                            flatGif("paste-third.gif", 50, 20, kBlue)};
    ASSERT_TRUE(putOnClipboard({{CF_HDROP, makeDrop(paths, {0, 0})}}));
    owner->pasteClipboard(nullptr);
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(owner->openViews()[i]->imagePath(), paths[i]);

    owner->openViews()[1]->copyToClipboard();
    closeAll();
    owner->pasteClipboard(nullptr);
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), 1u);
    EXPECT_EQ(owner->openViews()[0]->imagePath(), paths[1]);
}

// A block whose list of names runs off its end is not read.
TEST_F(ViewManagerTest, AFileListWithoutItsEndIsNotPasted) {
    const std::vector<uint8_t> header = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'C', 0, ':', 0};
    ASSERT_TRUE(putOnClipboard({{CF_HDROP, globalBytes(header)}}));
    const ClipboardContent content = readClipboard(nullptr);
    EXPECT_TRUE(content.paths.empty());
    EXPECT_FALSE(content.picture);
}

// A pasted picture saved in a layout is written beside it as PNG, under a
// name no file there has, and the layout reopens with it.
TEST_F(ViewManagerTest, ALayoutWritesItsPastedPicturesBesideIt) {
    const ImagePtr original = translucentPicture();
    ASSERT_TRUE(original);
    const std::string folder = freshFolder("layout-pasted");
    const std::string taken = folder + "Clipboard Image.png";
    const std::vector<uint8_t> someoneElses = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'};
    ASSERT_TRUE(writeFileBytes(taken, someoneElses));

    ImageView* pasted = ImageView::fromWindow(owner->openPasted(translucentPicture(), nullptr));
    ASSERT_TRUE(pasted);
    MoveWindow(pasted->window(), 40, 60, 7, 5, TRUE);
    std::string layout = folder + "with-pasted";
    ASSERT_EQ(saveLayoutFile(owner->imagesBottomUp(), layout, false, kNeverAsked), SaveOutcome::Saved);
    EXPECT_EQ(readFileText(taken), "not ours");
    const std::string written = folder + "Clipboard Image (2).png";
    ASSERT_NE(GetFileAttributesW(systemPath(written).c_str()), INVALID_FILE_ATTRIBUTES);
    closeAll();

    ASSERT_TRUE(owner->loadLayout(layout.c_str()));
    ASSERT_TRUE(finishOpening(*owner));
    ASSERT_EQ(owner->openViews().size(), 1u);
    const ImageView* reopened = owner->openViews()[0].get();
    EXPECT_EQ(reopened->imagePath(), written);
    EXPECT_FALSE(reopened->showsPastedPicture());
    ASSERT_TRUE(reopened->fullSizeImage());
    EXPECT_EQ(pixelBytes(*reopened->fullSizeImage()), pixelBytes(*original));
    const RECT place = windowRect(reopened->window());
    EXPECT_EQ(place.left, 40);
    EXPECT_EQ(place.top, 60);
}
