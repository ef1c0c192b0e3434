#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image/ImageData.h"

struct GifColour {
    uint8_t red, green, blue;
};

constexpr GifColour kBlack{0, 0, 0};
constexpr GifColour kWhite{255, 255, 255};
constexpr GifColour kRed{255, 0, 0};
constexpr GifColour kGreen{0, 255, 0};
constexpr GifColour kBlue{0, 0, 255};

// Writes GIF files for tests from a readable description:
//
//   GifBuilder().screen(2, 2).globalColours({kBlack, kWhite})
//               .frame(/*left*/ 1, /*top*/ 0, /*width*/ 2, /*height*/ 1)
//               .pixels({0, 1}).trailer().bytes();
//
// Blocks are written in the order they are called. pixels() stores the
// indices uncompressed: a clear code comes often enough that the code width
// never grows, so no compressor is involved. codes() writes hand-made code
// streams, each code as wide as the string table then asks.
class GifBuilder {
public:
    GifBuilder& signature(const std::string& sixCharacters);  // "GIF89a" unless told otherwise
    GifBuilder& screen(int width, int height, uint8_t aspect = 0);
    // Padded with black to a power of two, at least 2 entries.
    GifBuilder& globalColours(const std::vector<GifColour>& colours);

    // An image descriptor; localColours() right after it gives it a table.
    GifBuilder& frame(int left, int top, int width, int height, bool isInterlaced = false);
    GifBuilder& localColours(const std::vector<GifColour>& colours);
    // The image data of the last frame: the minimum code size byte, the
    // codes in data sub-blocks and the block terminator. Without a code size
    // the smallest one (at least 2) that holds every index is used.
    GifBuilder& pixels(const std::vector<uint8_t>& indices, int minCodeSize = 0);
    GifBuilder& codes(int minCodeSize, const std::vector<int>& codeStream);
    // The image data as given: the code size byte, then `data` in sub-blocks.
    GifBuilder& imageData(int minCodeSize, const std::vector<uint8_t>& data);
    // Data sub-blocks written from here on hold at most this many bytes (1 to 255).
    GifBuilder& subBlockSize(int bytes);

    // An extension: the introducer, the label, each block with its length byte, the terminator.
    GifBuilder& extension(uint8_t label, const std::vector<std::vector<uint8_t>>& blocks);
    GifBuilder& graphicControl(int transparentIndex);
    GifBuilder& comment(const std::string& text);
    GifBuilder& raw(const std::vector<uint8_t>& bytes);
    GifBuilder& trailer();

    std::vector<uint8_t> bytes() const;

private:
    void appendSubBlocks(const std::vector<uint8_t>& data);

    std::string version = "GIF89a";
    int screenWidth = 1;
    int screenHeight = 1;
    uint8_t screenAspect = 0;
    std::vector<GifColour> global;
    std::vector<uint8_t> body;
    size_t lastFramePacked = 0;  // offset in `body` of the last frame's packed byte
    int maxSubBlock = 255;
};

// An 8-bit picture: one colour index per pixel, row by row.
struct IndexedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;
    std::vector<GifColour> colours;  // 2 to 256
};

// Like a dithered photograph reduced to `colourCount` colours: smooth
// shading with pixel-level noise, so LZW strings stay short.
IndexedPicture photoLikePicture(int width, int height, int colourCount, uint32_t seed);
// Like a diagram or a screenshot: a plain background with filled shapes and
// thin lines in a few colours, so LZW strings grow long.
IndexedPicture flatGraphicPicture(int width, int height, int colourCount, uint32_t seed);

// The LZW codes for `minCodeSize` the way pixels() writes them: clear codes
// and literals, ended by the end code.
std::vector<int> uncompressedCodes(const std::vector<uint8_t>& indices, int minCodeSize);

// The colour indices of an 8-bit image row by row, padding left out: what
// pixels() was given, when the image decodes as written.
std::vector<uint8_t> visibleIndices(const ImageData& image);
