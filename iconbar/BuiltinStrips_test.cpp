// The built-in pictures, read back from resources/ through the program's own
// GIF decoder: the icon bar's four strips and the splash and error images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/GifDecoder.h"
#include "image/ImageData.h"

namespace {

// Channels are ints so that they print as numbers; bytes would be streamed as characters.
struct Colour {
    int r, g, b;
};

bool operator==(Colour a, Colour b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Lets gtest show a failed comparison as channel values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, Colour c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Colour kBlack = {0, 0, 0};
// These two backgrounds have fixed places in the colour table of every strip, 216 for the light
// one and 217 for the dark one.
const Colour kLightBackground = {181, 165, 90};
const Colour kDarkBackground = {125, 113, 57};

// A missing file and an empty one both read as no bytes, which records a failure and returns null.
// Recording it does not stop the test, so callers assert the pointer before they use it.
ImagePtr loadResource(const char* name) {
    const std::string path = std::string(ZAVEL_SOURCE_DIR) + "/resources/" + name;
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty()) {
        ADD_FAILURE() << "cannot read " << path;
        return nullptr;
    }
    return ImagePtr(loadGifData(bytes.data(), static_cast<int>(bytes.size())));
}

// Takes one byte as one pixel, which holds for 8-bit images, and checks no bounds, so the callers
// compare the picture's size with the expected one first.
int indexAt(const ImageData& image, int x, int y) { return image.rows[y][x]; }

Colour tableColour(const ImageData& image, int index) {
    const RgbQuad& entry = image.bmiColors[index];
    return {entry.rgbRed, entry.rgbGreen, entry.rgbBlue};
}

Colour colourAt(const ImageData& image, int x, int y) { return tableColour(image, indexAt(image, x, y)); }

// The icon bar's rule: the top-left pixel belongs to the frame, so when it
// is black the background is the first other index along the middle row.
int backgroundIndexAsTheBarFindsIt(const ImageData& strip) {
    const int corner = strip.bits[0];
    const uint8_t* middle = strip.rows[strip.height / 2];
    for (int x = 0; x < imageWidth(strip); ++x) {
        // The search goes by index, the test for black by colour. With a black corner the first
        // different index is the background; with any other corner the corner itself is, wherever
        // the search stopped.
        if (middle[x] != corner) return tableColour(strip, corner) == kBlack ? middle[x] : corner;
    }
    // Reached when the whole middle row has the corner's index; the corner is then the answer even
    // if it is black.
    return corner;
}

// What one look has to show: the background and glyph as colours, and the index the bar's rule has
// to find for that background.
struct StripCase {
    const char* file;
    Colour background;
    Colour glyph;
    int backgroundIndex;
};

// The looks pair up by background: normal and inactive are light, hover and pressed dark. Within a
// pair the glyph colour tells them apart, and the inactive glyph uses the dark background's
// colour.
const StripCase kStrips[] = {
    {"bar-normal.gif", kLightBackground, kBlack, 216},
    {"bar-hover.gif", kDarkBackground, {102, 255, 51}, 217},
    {"bar-pressed.gif", kDarkBackground, {255, 0, 255}, 217},
    {"bar-inactive.gif", kLightBackground, kDarkBackground, 216},
};

// The layout in this test's own numbers, so it does not follow a change in BarStrip.h. Including
// that header as well would make kStripWidth and kStripHeight ambiguous.
constexpr int kStripWidth = 528;
constexpr int kStripHeight = 16;
constexpr int kGripLeft = 437;
constexpr int kGripRight = 476;

// Button ranges of the strip, left to right; the grip is button 16.
const int kButtonLeft[] = {0, 24, 52, 84, 108, 132, 156, 186, 216, 240, 264, 288, 312, 347, 372, 396, 437, 477, 504};
// Both ends are inclusive, and each right is one less than the next left, so the ranges cover
// columns 0 to 527 without a gap.
const int kButtonRight[] = {23, 51, 83, 107, 131, 155, 185, 215, 239, 263, 287, 311, 346, 371, 395, 436, 476, 503, 527};

}  // namespace

TEST(BuiltinStrips, AreEightBitStripsWithTheBackgroundColoursAtTheirIndexes) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.file);
        ImagePtr strip = loadResource(c.file);
        ASSERT_TRUE(strip);
        EXPECT_EQ(imageWidth(*strip), kStripWidth);
        EXPECT_EQ(strip->height, kStripHeight);
        EXPECT_EQ(imageBitCount(*strip), 8);
        // Both entries are checked in every file, although each look has only one of them as its
        // background.
        EXPECT_EQ(tableColour(*strip, 216), kLightBackground);
        EXPECT_EQ(tableColour(*strip, 217), kDarkBackground);
        EXPECT_EQ(backgroundIndexAsTheBarFindsIt(*strip), c.backgroundIndex);
    }
}

TEST(BuiltinStrips, EveryButtonShowsAGlyphInTheLooksColoursOnly) {
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.file);
        ImagePtr strip = loadResource(c.file);
        ASSERT_TRUE(strip);
        ASSERT_EQ(imageWidth(*strip), kStripWidth);
        ASSERT_EQ(strip->height, kStripHeight);
        for (int button = 0; button < 19; ++button) {
            // The grip keeps the light background in every look, so the colour check below would
            // reject it in the dark ones; it has a test of its own.
            if (kButtonLeft[button] == kGripLeft) continue;
            SCOPED_TRACE("button " + std::to_string(button));
            int glyphPixels = 0;
            for (int y = 1; y < kStripHeight - 1; ++y) {
                // Leaves out the frame: the first button starts at column 1 instead of 0 and the
                // last ends at 526 instead of 527, just as the rows run from 1 to 14.
                for (int x = std::max(1, kButtonLeft[button]); x <= std::min(kStripWidth - 2, kButtonRight[button]); ++x) {
                    const Colour colour = colourAt(*strip, x, y);
                    if (colour == c.glyph) ++glyphPixels;
                    // Separators are black in every look.
                    ASSERT_TRUE(colour == c.background || colour == c.glyph || colour == kBlack)
                        << "at " << x << ", " << y << ": " << colour;
                }
            }
            EXPECT_GE(glyphPixels, 8);
        }
    }
}

TEST(BuiltinStrips, FrameAndGripAreTheSameInEveryLook) {
    // The reference for the grip. Its size is checked before any pixel is read, because the loop's
    // first pass loads the same file.
    ImagePtr normal = loadResource("bar-normal.gif");
    ASSERT_TRUE(normal);
    for (const StripCase& c : kStrips) {
        SCOPED_TRACE(c.file);
        ImagePtr strip = loadResource(c.file);
        ASSERT_TRUE(strip);
        ASSERT_EQ(imageWidth(*strip), kStripWidth);
        ASSERT_EQ(strip->height, kStripHeight);
        for (int x = 0; x < kStripWidth; ++x) {
            EXPECT_EQ(colourAt(*strip, x, 0), kBlack) << "top row at " << x;
            EXPECT_EQ(colourAt(*strip, x, kStripHeight - 1), kBlack) << "bottom row at " << x;
        }
        for (int y = 0; y < kStripHeight; ++y) {
            // The two sides of the frame and the two edge columns of the grip, black over the full
            // height.
            for (int x : {0, kGripLeft, kGripRight, kStripWidth - 1}) {
                EXPECT_EQ(colourAt(*strip, x, y), kBlack) << "column " << x << " at row " << y;
            }
        }
        int dots = 0;
        for (int y = 1; y < kStripHeight - 1; ++y) {
            for (int x = kGripLeft + 1; x < kGripRight; ++x) {
                const Colour colour = colourAt(*strip, x, y);
                EXPECT_EQ(colour, colourAt(*normal, x, y)) << "grip at " << x << ", " << y;
                if (colour == kBlack) {
                    ++dots;
                } else {
                    EXPECT_EQ(colour, kLightBackground) << "grip at " << x << ", " << y;
                }
            }
        }
        // A grip of plain background would pass every check above, so a minimum of dots is needed
        // to show that there is a pattern.
        EXPECT_GE(dots, 10);
    }
}

TEST(BuiltinPictures, PlainGreenReachesEveryBorderAndNothingElseIsNearlyGreen) {
    struct Case {
        const char* file;
        int width, height;
    };
    const Case cases[] = {{"splash.gif", 156, 156}, {"error.gif", 173, 186}};
    // The program makes the corner colour transparent, on thumbnails with a
    // tolerance of 15 per channel.
    constexpr int kTolerance = 15;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ImagePtr picture = loadResource(c.file);
        ASSERT_TRUE(picture);
        ASSERT_EQ(imageWidth(*picture), c.width);
        ASSERT_EQ(picture->height, c.height);
        // Asserted before any pixel is read, since indexAt takes each byte for a whole pixel.
        ASSERT_EQ(imageBitCount(*picture), 8);

        // The corner's index is the key for the rest of the test: a border pixel has to have this
        // very index, and a pixel with any other counts as subject.
        const int green = indexAt(*picture, 0, 0);
        const Colour greenColour = tableColour(*picture, green);
        // Green has to lead red and blue by more than 60 each, so a grey or yellowish corner
        // fails.
        EXPECT_GT(greenColour.g, greenColour.r + 60) << greenColour;
        EXPECT_GT(greenColour.g, greenColour.b + 60) << greenColour;

        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(indexAt(*picture, x, 0), green) << "top border at " << x;
            EXPECT_EQ(indexAt(*picture, x, c.height - 1), green) << "bottom border at " << x;
        }
        for (int y = 0; y < c.height; ++y) {
            EXPECT_EQ(indexAt(*picture, 0, y), green) << "left border at " << y;
            EXPECT_EQ(indexAt(*picture, c.width - 1, y), green) << "right border at " << y;
        }

        // Has to exceed a quarter of the area: the splash image has 156 * 156 = 24336 pixels, so
        // at least 6085 must not be green.
        int subjectPixels = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (indexAt(*picture, x, y) == green) continue;
                ++subjectPixels;
                const Colour colour = colourAt(*picture, x, y);
                // Near means within the tolerance in all three channels at once; a difference of
                // 16 in one channel is enough to keep a pixel. This catches a second table entry
                // of almost the same green, which differs by index but would turn transparent on
                // thumbnails too.
                const bool isNearlyGreen = std::abs(colour.r - greenColour.r) <= kTolerance &&
                                           std::abs(colour.g - greenColour.g) <= kTolerance &&
                                           std::abs(colour.b - greenColour.b) <= kTolerance;
                ASSERT_FALSE(isNearlyGreen) << "at " << x << ", " << y << ": " << colour;
            }
        }
        // A subject large enough for the transparency to keep: a quarter of the
        // picture or more.
        EXPECT_GT(subjectPixels * 4, c.width * c.height);
        EXPECT_NE(indexAt(*picture, c.width / 2, c.height / 2), green) << "the centre belongs to the subject";
    }
}
