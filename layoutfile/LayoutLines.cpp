#include "layoutfile/LayoutLines.h"

#include <algorithm>
#include <cstring>

#include "layoutfile/LayoutText.h"

namespace {

constexpr size_t kLargestReadAhead = size_t{1} << 16;

}  // namespace

LayoutLineReader::LayoutLineReader(ReadSome source) : read(std::move(source)) {}

bool LayoutLineReader::fill(size_t wanted) {
    if (isAtEnd) return false;
    const size_t size = std::min(wanted, kLargestReadAhead);
    if (buffer.size() < size) buffer.resize(size);
    const int64_t got = read(buffer.data(), size);
    begin = 0;
    end = got > 0 ? static_cast<size_t>(got) : 0;
    if (got <= 0) {
        isAtEnd = true;
        isFailed = got < 0;
    }
    return got > 0;
}

// A line found too long is left as soon as that is known, so that a header
// test never reads on through a huge first line; its rest is passed over
// when the next line is asked for.
bool LayoutLineReader::skipRestOfLine() {
    while (isSkipping) {
        if (begin == end && !fill(kLargestReadAhead)) return false;
        const auto* start = buffer.data() + begin;
        const auto* newline = static_cast<const uint8_t*>(std::memchr(start, '\n', end - begin));
        begin = newline ? begin + static_cast<size_t>(newline - start) + 1 : end;
        isSkipping = newline == nullptr;
    }
    return true;
}

LineRead LayoutLineReader::next(std::string& line, size_t longestLine) {
    if (!skipRestOfLine()) return LineRead::End;
    // The line may end in CR before its LF.
    const size_t longestHeld = longestLine + 1;
    held.clear();
    bool hasBytes = false;
    for (;;) {
        // Read no further ahead than the rest of the longest line and its LF.
        if (begin == end && !fill(longestHeld + 1 - held.size())) {
            if (!hasBytes) return LineRead::End;
            break;  // the last line has no line end
        }
        hasBytes = true;
        const uint8_t* start = buffer.data() + begin;
        const auto* newline = static_cast<const uint8_t*>(std::memchr(start, '\n', end - begin));
        const size_t count = newline ? static_cast<size_t>(newline - start) : end - begin;
        if (held.size() + count > longestHeld) {
            begin += count;
            isSkipping = true;
            std::string().swap(held);
            return LineRead::TooLong;
        }
        held.append(reinterpret_cast<const char*>(start), count);
        begin += newline ? count + 1 : count;
        if (newline) break;
    }
    if (held.size() > longestLine && held.back() != '\r') {
        std::string().swap(held);
        return LineRead::TooLong;
    }
    size_t position = 0;
    line.assign(nextLayoutLine(held, position));
    return LineRead::Line;
}
