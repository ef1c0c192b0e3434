#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/FileDoor.h"

// What reading the next line of a layout came to.
enum class LineRead {
    Line,     // a line that fits
    TooLong,  // a line longer than asked for, passed over and not held
    End,      // no more lines: the data ended or reading failed
};

// The lines of a layout file as they stream in, each held only when it
// fits the length the caller allows, so that a file of any length, or one
// line of gigabytes, costs no more memory than the longest line allowed.
class LayoutLineReader {
public:
    explicit LayoutLineReader(ReadSome source);

    // The next line, without its line end (LF or CR LF) and cut at a NUL as
    // a C reader would see it, when it is at most `longestLine` bytes long
    // before that cut. A longer line is dropped as soon as it is seen to be
    // longer, and its rest passed over by the next call. Bytes are read no
    // further ahead than the line allowed and its line end.
    LineRead next(std::string& line, size_t longestLine);

    bool hasFailed() const { return isFailed; }
    // Bytes held right now for the lines: the read-ahead and the line.
    size_t heldBytes() const { return buffer.capacity() + held.capacity(); }

private:
    bool fill(size_t wanted);
    bool skipRestOfLine();

    ReadSome read;
    std::vector<uint8_t> buffer;  // read ahead, not yet handed out
    size_t begin = 0;
    size_t end = 0;
    std::string held;
    bool isSkipping = false;  // inside a line found too long
    bool isAtEnd = false;
    bool isFailed = false;
};
