/*
 * Feeds LayoutLineReader from a generated stream, so lines of megabytes or gigabytes can be tested
 * without being stored. The stream counts the bytes it gives out and the reader reports the bytes
 * it holds, which lets the tests bound both read-ahead and memory. Smaller cases fix where a line
 * ends, what counts as too long and how a failed read shows.
 */
#include "layoutfile/LayoutLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "layoutfile/LayoutText.h"

namespace {

// A layout streamed in pieces without ever being whole in memory: a head,
// then `fillerBytes` of one byte, then a tail. Counts what it hands out.
class StreamedText {
public:
    StreamedText(std::string headText, uint64_t filler, char fillerByte, std::string tailText)
        : head(std::move(headText)), fillerBytes(filler), fill(fillerByte), tail(std::move(tailText)) {}

    // The callback keeps a pointer to this object, which must therefore outlive the line reader
    // using it. At the end of the text it returns 0, which the reader takes as the end of the
    // data.
    ReadSome reader() {
        return [this](uint8_t* into, size_t capacity) {
            const uint64_t total = head.size() + fillerBytes + tail.size();
            // The minimum is taken in 64 bits before narrowing, since the text left can be over 4
            // GB.
            const size_t count = static_cast<size_t>(std::min<uint64_t>(capacity, total - handedOut));
            const uint64_t fillerEnd = head.size() + fillerBytes;
            for (size_t i = 0; i < count; ++i) {
                const uint64_t at = handedOut + i;
                if (at >= head.size() && at < fillerEnd) {
                    // A run of the filler at once: the huge line is quick to stream.
                    const size_t run = static_cast<size_t>(std::min<uint64_t>(count - i, fillerEnd - at));
                    std::memset(into + i, fill, run);
                    // The loop's own increment adds the last byte of the run.
                    i += run - 1;
                } else {
                    into[i] = static_cast<uint8_t>(at < head.size() ? head[at] : tail[at - fillerEnd]);
                }
            }
            handedOut += count;
            return static_cast<int64_t>(count);
        };
    }
    uint64_t handedOut = 0;

private:
    std::string head;
    uint64_t fillerBytes;
    char fill;
    std::string tail;
};

TEST(LayoutLines, PassesOverAHugeLineWithoutHoldingIt) {
    constexpr uint64_t kHugeLine = 50u << 20;
    StreamedText text("Zavel layout file... 2\nC:\\a.gif|1|2|3|4|0|0|0|0|0\n", kHugeLine, 'x',
                      "\nC:\\b.gif|5|6|7|8|0|0|0|0|0\n");
    LayoutLineReader lines(text.reader());
    std::string line;
    size_t mostHeld = 0;
    std::vector<std::string> got;
    std::vector<LineRead> kinds;
    for (LineRead read; (read = lines.next(line, kLongestRecordLine)) != LineRead::End;) {
        // Measured after each call, including the one that finds the huge line and the one that
        // passes over its rest.
        mostHeld = std::max(mostHeld, lines.heldBytes());
        kinds.push_back(read);
        if (read == LineRead::Line) got.push_back(line);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"Zavel layout file... 2", "C:\\a.gif|1|2|3|4|0|0|0|0|0",
                                             "C:\\b.gif|5|6|7|8|0|0|0|0|0"}));
    // The huge line is reported once, however many reads it takes to pass over, and the line after
    // it is still read whole.
    EXPECT_EQ(kinds, (std::vector<LineRead>{LineRead::Line, LineRead::Line, LineRead::TooLong, LineRead::Line}));
    EXPECT_FALSE(lines.hasFailed());
    // The longest line allowed, its read-ahead, and the string's own slack.
    EXPECT_LE(mostHeld, 3 * kLongestRecordLine);
}

TEST(LayoutLines, AHeaderTestReadsNoMoreThanTheLongestHeader) {
    // A first line that runs on for gigabytes: the test stops at its start.
    StreamedText text("Zavel layout file... 2", uint64_t{4} << 30, ' ', "\n");
    LayoutLineReader lines(text.reader());
    std::string line;
    EXPECT_EQ(lines.next(line, kLongestHeaderLine), LineRead::TooLong);
    // The two bytes more are room for CR and LF. The first read asks for just that many, finds no
    // line end in them and settles that the line is too long.
    EXPECT_LE(text.handedOut, kLongestHeaderLine + 2);
}

TEST(LayoutLines, CutsLinesAsAReaderOfCText) {
    struct Case {
        const char* name;
        std::string text;
        size_t longest;
        std::vector<std::string> lines;  // "<too long>" for a line passed over
    };
    // With a longest of 4, "abcd" and its CR make 5 held bytes and pass because the last is a CR.
    // "abcde" at the end of the text also makes 5, but ends in "e" and is too long. The NUL case
    // gives its length, as a plain literal would stop at the NUL.
    const Case cases[] = {
        {"LF and CR LF", "ab\r\ncd\nef", 10, {"ab", "cd", "ef"}},
        {"cut at a NUL", std::string("ab\0cd\nef\n", 9), 10, {"ab", "ef"}},
        {"exactly the longest, CR LF", "abcd\r\nabcde\r\n", 4, {"abcd", "<too long>"}},
        {"exactly the longest, last line", "abcd\nabcd", 4, {"abcd", "abcd"}},
        {"one past the longest, last line", "abcd\nabcde", 4, {"abcd", "<too long>"}},
        {"empty lines", "\n\nx\n", 4, {"", "", "x"}},
        {"a CR alone is part of the line", "a\rb\n", 4, {"a\rb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StreamedText text(c.text, 0, ' ', "");
        LayoutLineReader lines(text.reader());
        std::vector<std::string> got;
        std::string line;
        for (LineRead read; (read = lines.next(line, c.longest)) != LineRead::End;) {
            // A line too long leaves the string as it was, so a marker is stored instead of the
            // previous line's text.
            got.push_back(read == LineRead::Line ? line : "<too long>");
        }
        EXPECT_EQ(got, c.lines);
    }
}

TEST(LayoutLines, AFailedReadEndsTheLines) {
    LayoutLineReader lines([](uint8_t*, size_t) { return int64_t{-1}; });
    std::string line;
    EXPECT_EQ(lines.next(line, 10), LineRead::End);
    // The end of the data and a failed read both return End, so only this flag tells them apart.
    EXPECT_TRUE(lines.hasFailed());
}

}  // namespace
