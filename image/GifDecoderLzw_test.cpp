#include "image/GifDecoderLzw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "image/GifDecoder.h"
#include "testsupport/GifBuilder.h"
#include "testsupport/GifBuilderGiflib.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The image decode read as plainly as the format's rules are stated: codes
// gathered bit by bit, every string built by walking the prefix table onto a
// stack, every pixel placed by the interlace row and pass counters. Slow, and
// unlike the decoder in every way but the result.
class ReferenceDecoder {
public:
    ReferenceDecoder(const Bytes& codeData, int minCodeSize, int imageWidth, int imageHeight, bool isInterlaced)
        : data(codeData), s(minCodeSize), width(imageWidth), height(imageHeight), interlaced(isInterlaced),
          pixels(static_cast<size_t>(imageWidth) * static_cast<size_t>(imageHeight), 0) {}

    Bytes run() {
        const int clear = 1 << s;
        const int end = clear + 1;
        const int firstFree = clear + 2;
        int nextFree = firstFree;
        codeSize = s + 1;
        int limit = 1 << codeSize;
        std::vector<int> prefix(4096, 0);
        std::vector<int> suffix(4096, 0);
        int previous = 0;
        int first = 0;
        const long total = static_cast<long>(pixels.size());

        int code = read();
        // A stream need not open with a clear code: its first code is then
        // the literal that would follow one.
        if (code != clear && code != end) {
            previous = code;
            first = code & (clear - 1);
            put(first);
            code = read();
        }
        while (written < total && code != end) {
            if (code == clear) {
                codeSize = s + 1;
                nextFree = firstFree;
                limit = 1 << codeSize;
                const int next = read();
                previous = next;
                first = next & (clear - 1);
                put(first);
            } else {
                const bool isFull = nextFree >= 4096;
                if (isFull && codeSize > 12) break;  // codes wider than any table
                std::vector<int> stack;
                int walk = code;
                if (walk >= nextFree) {
                    stack.push_back(first);
                    walk = previous;
                }
                bool overflows = false;
                while (walk >= clear) {
                    if (stack.size() == 4097) {
                        overflows = true;
                        break;
                    }
                    stack.push_back(suffix[static_cast<size_t>(walk)]);
                    walk = prefix[static_cast<size_t>(walk)];
                }
                if (overflows || stack.size() == 4097) break;
                first = walk;
                stack.push_back(walk);
                for (size_t i = stack.size(); i-- > 0 && written < total;) put(stack[i]);
                // A full table takes no entry; the codes go on at 12 bits.
                if (isFull) {
                    previous = code;
                    code = read();
                    continue;
                }
                prefix[static_cast<size_t>(nextFree)] = previous;
                suffix[static_cast<size_t>(nextFree)] = first;
                previous = code;
                ++nextFree;
                if (nextFree >= limit && codeSize < 12) {
                    ++codeSize;
                    limit *= 2;
                }
            }
            code = read();
        }
        return pixels;
    }

private:
    int read() {
        int code = 0;
        for (int b = 0; b < codeSize; ++b) {
            const size_t byte = bitPosition / 8;
            const int bit = byte < data.size() ? (data[byte] >> (bitPosition % 8)) & 1 : 0;
            code |= bit << b;
            ++bitPosition;
        }
        return code;
    }

    void put(int value) {
        const uint8_t pixel = static_cast<uint8_t>(value & 0xFF);
        if (!interlaced) {
            pixels[static_cast<size_t>(written)] = pixel;
        } else {
            if (row < height) pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] = pixel;
            if (++column == width) {
                column = 0;
                static const int kStep[4] = {8, 8, 4, 2};
                static const int kFirstRow[4] = {0, 4, 2, 1};
                row += kStep[pass];
                while (row >= height && pass < 3) {
                    ++pass;
                    row = kFirstRow[pass];
                }
            }
        }
        ++written;
    }

    const Bytes& data;
    int s, width, height;
    bool interlaced;
    Bytes pixels;
    size_t bitPosition = 0;
    int codeSize = 0;
    long written = 0;
    int row = 0, column = 0, pass = 0;
};

ImagePtr decode(const Bytes& file) { return ImagePtr(loadGifData(file.data(), static_cast<int>(file.size()))); }

// The code size byte and the joined sub-blocks of the first image of a file
// giflib wrote (no extensions, no local table).
Bytes giflibCodeData(const Bytes& file, int& minCodeSize) {
    size_t at = 13;
    if (file[10] & 0x80) at += 3u * (2u << (file[10] & 7));
    at += 10;  // image descriptor
    minCodeSize = file[at++];
    Bytes data;
    while (at < file.size() && file[at] != 0) {
        const size_t count = file[at++];
        data.insert(data.end(), file.begin() + static_cast<std::ptrdiff_t>(at),
                    file.begin() + static_cast<std::ptrdiff_t>(at + count));
        at += count;
    }
    return data;
}

// Hand-made code streams and the pixels they must give, worked out by hand
// from the table rules. Minimum code size 2: literals 0-3, clear 4, end 5,
// first free entry 6.
TEST(GifDecoderLzw, FollowsTheStringTableOnOddStreams) {
    constexpr int kClear = 4;
    constexpr int kEnd = 5;
    struct Case {
        const char* name;
        int minCodeSize;
        std::vector<int> codes;
        Bytes start;  // the first pixels; every later one is 0
    };
    const Case cases[] = {
        {"literals", 2, {kClear, 1, 2, 3, 0, kEnd}, {1, 2, 3, 0}},
        {"a code defined by its own use", 2, {kClear, 1, 6, 7, kEnd}, {1, 1, 1, 1, 1, 1}},
        {"entries built from entries", 2, {kClear, 1, 2, 6, 8, kEnd}, {1, 2, 1, 2, 1, 2, 1}},
        {"end code first", 2, {kEnd, 1, 1}, {}},
        {"nothing after the end code", 2, {kClear, 3, kEnd, 2, 2}, {3}},
        // Without a clear code first the table is fresh all the same: the
        // first literal defines nothing, and 6 is then 1 1.
        {"no clear code first", 2, {1, 6, 2, 7, kEnd}, {1, 1, 1, 2, 1, 1, 2}},
        {"no clear code first, then a literal past the first", 2, {3, 2, 6, kEnd}, {3, 2, 3, 2}},
        // The end code right after a clear code is taken as a pixel: 5 & 3.
        {"end code right after a clear", 2, {kClear, kEnd, 2, kEnd}, {1, 2}},
        // Code 7 before 6 exists: the previous string plus its first pixel,
        // and 7 becomes the previous code, so entry 7 is its own prefix; using
        // it overflows the stack and ends the image.
        {"a code past the next free one", 2, {kClear, 1, 7, 6, 7, 2, 2, kEnd}, {1, 1, 1, 1, 1}},
        // Minimum code size 3: clear 8, first free 10. Code 12 sets entry 11's
        // prefix to 12, which is then still empty (0, 0); by the time 12 is
        // used it has been defined as entry 10 plus 0.
        {"a prefix defined later", 3, {8, 1, 12, 10, 11, 12, 9}, {1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 0}},
        // After a clear, code 6 still names the entry of the earlier table
        // (1 1) until it is defined anew; as a pixel it is 6 & 3 = 2.
        {"an old entry right after a clear", 2, {kClear, 1, 6, kClear, 6, 6, 1, kEnd}, {1, 1, 1, 2, 1, 1, 2, 1}},
        // Minimum code size 12: codes of 13 bits, the table is full from the
        // start, so only a clear code and the pixel after it get through.
        {"minimum code size 12", 12, {4096, 5000, 4096, 300, 7, 4096, 1}, {5000 & 0xFF, 300 & 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImagePtr image = decode(GifBuilder().screen(10, 10).frame(0, 0, 10, 10).codes(c.minCodeSize, c.codes)
                                    .trailer().bytes());
        ASSERT_NE(image, nullptr);
        Bytes expected = c.start;
        expected.resize(100, 0);
        EXPECT_EQ(visibleIndices(*image), expected);
    }
}

TEST(GifDecoderLzw, CutsTheLastStringAtTheImageEnd) {
    // 1 2 3 and then entry 6 (1 2): the image holds 4 pixels, so the string
    // keeps its first pixel only.
    ImagePtr image = decode(GifBuilder().screen(2, 2).frame(0, 0, 2, 2).codes(2, {4, 1, 2, 3, 6, 5}).trailer().bytes());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(visibleIndices(*image), (Bytes{1, 2, 3, 1}));
}

TEST(GifDecoderLzw, DecodesCodesAgainstAFullStringTableUntilAClearCode) {
    // After a clear code and one literal, each literal defines one entry:
    // 4090 of them take the next free code from 6 to 4096, every entry 1 1.
    // From there on codes stay 12 bits wide and define nothing.
    std::vector<int> full = {4, 1};
    full.insert(full.end(), 4090, 1);
    struct Case {
        const char* name;
        std::vector<int> tail;
        Bytes afterFull;
    };
    const Case cases[] = {
        {"literals go on", {2, 2, 5}, {2, 2}},
        {"entries of the full table", {4095, 3, 6, 5}, {1, 1, 3, 1, 1}},
        {"a clear code starts again", {4, 2, 3, 5}, {2, 3}},
        {"a clear code after codes against the full table", {2, 4095, 4, 3, 6, 5}, {2, 1, 1, 3, 3, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> codes = full;
        codes.insert(codes.end(), c.tail.begin(), c.tail.end());
        ImagePtr image = decode(GifBuilder().screen(80, 60).frame(0, 0, 80, 60).codes(2, codes).trailer().bytes());
        ASSERT_NE(image, nullptr);
        Bytes expected(4091, 1);
        expected.insert(expected.end(), c.afterFull.begin(), c.afterFull.end());
        expected.resize(80 * 60, 0);
        EXPECT_EQ(visibleIndices(*image), expected);
    }
}

TEST(GifDecoderLzw, DecodesStringsOfThousandsOfPixels) {
    // Each code is the one being defined, so each string is the previous one
    // plus a pixel, all 1: up to 4091 pixels long once the table is full.
    // A stream without a clear code first starts from the same fresh table.
    struct Case {
        const char* name;
        std::vector<int> start;
        int firstRunCode;
        size_t ones;  // 1 + 2 + ... + the longest string
    };
    const Case cases[] = {
        {"after a clear code", {4, 1}, 6, 4091u * 4092u / 2},
        {"without a clear code", {1}, 6, 4091u * 4092u / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> codes = c.start;
        for (int code = c.firstRunCode; code < 4096; ++code) codes.push_back(code);
        codes.push_back(5);
        ImagePtr image = decode(GifBuilder().screen(4096, 2044).frame(0, 0, 4096, 2044).codes(2, codes)
                                    .trailer().bytes());
        ASSERT_NE(image, nullptr);
        const Bytes pixels = visibleIndices(*image);
        const size_t ones = static_cast<size_t>(std::find(pixels.begin(), pixels.end(), 0) - pixels.begin());
        EXPECT_EQ(ones, c.ones);
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<std::ptrdiff_t>(pixels.size() - c.ones));
    }
}

TEST(GifDecoderLzw, MinimumCodeSizeBeyondAnyCodeGivesOnlyTheFirstPixel) {
    // The first code is taken as the literal after an implied clear code,
    // its low byte the pixel; the table is full from the start, so nothing
    // after it gets through.
    ImagePtr image = decode(GifBuilder().screen(4, 4).frame(0, 0, 4, 4).imageData(255, Bytes(50, 0xAB))
                                .trailer().bytes());
    ASSERT_NE(image, nullptr);
    Bytes expected(16, 0);
    expected[0] = 0xAB;
    EXPECT_EQ(visibleIndices(*image), expected);
}

// Random, damaged and well-formed code streams: the decoder must give the
// reference's pixels for every one of them.
TEST(GifDecoderLzw, AgreesWithAPlainReadingOfTheRulesOnAnyStream) {
    const int kCases = 600;
    for (int n = 0; n < kCases; ++n) {
        const uint32_t seed = 9000u + static_cast<uint32_t>(n);
        std::mt19937 random(seed);
        auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const int width = pick(1, 90);
        const int height = pick(1, 70);
        const bool isInterlaced = pick(0, 1) == 1;
        const int kind = n % 4;
        int minCodeSize = 0;
        Bytes codes;
        if (kind == 0) {
            // Noise: every code possible, most of them meaningless.
            minCodeSize = pick(0, 100) < 90 ? pick(2, 8) : pick(0, 12);
            codes.resize(static_cast<size_t>(pick(0, 3000)));
            for (uint8_t& b : codes) b = static_cast<uint8_t>(pick(0, 255));
        } else {
            // A real encoder's stream, left whole or damaged: some bits
            // flipped, or cut short.
            const int colours = 1 << pick(1, 8);
            const IndexedPicture picture = n % 2 == 0 ? photoLikePicture(width, height, colours, seed)
                                                      : flatGraphicPicture(width, height, colours, seed);
            codes = giflibCodeData(encodeWithGiflib(picture, false), minCodeSize);
            if (kind >= 2 && !codes.empty()) {
                for (int flips = pick(1, 4); flips > 0; --flips) {
                    codes[static_cast<size_t>(pick(0, static_cast<int>(codes.size()) - 1))] ^=
                        static_cast<uint8_t>(1 << pick(0, 7));
                }
            }
            if (kind == 3) codes.resize(static_cast<size_t>(pick(0, static_cast<int>(codes.size()))));
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(width) + "x" + std::to_string(height) +
                     ", minimum code size " + std::to_string(minCodeSize) + (isInterlaced ? ", interlaced" : ""));

        const Bytes file = GifBuilder().screen(width, height).frame(0, 0, width, height, isInterlaced)
                               .imageData(minCodeSize, codes).trailer().bytes();
        ImagePtr image = decode(file);
        ASSERT_NE(image, nullptr);
        const Bytes expected = ReferenceDecoder(codes, minCodeSize, width, height, isInterlaced).run();
        ASSERT_TRUE(visibleIndices(*image) == expected);
    }
}

TEST(GifDecoderLzw, WritesExactlyThePixelsAskedFor) {
    // A guard byte on each side of the output must survive any stream.
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const size_t count = 1 + random() % 200;
        Bytes codes(random() % 600 + kLzwCodePadding);
        for (uint8_t& b : codes) b = static_cast<uint8_t>(random());
        const size_t codeBytes = codes.size() - kLzwCodePadding;
        std::fill(codes.begin() + static_cast<std::ptrdiff_t>(codeBytes), codes.end(), 0);
        Bytes output(count + 2, 0xEE);
        decodeLzw(codes.data(), codeBytes, 2 + static_cast<int>(random() % 7), output.data() + 1, count);
        EXPECT_EQ(output.front(), 0xEE);
        EXPECT_EQ(output.back(), 0xEE);
    }
}

}  // namespace
