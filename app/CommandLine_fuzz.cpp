// Splits any text as a command line and checks that the arguments account
// for every character: each argument lies in the line, after the one before,
// quoted ones hold no quote, unquoted ones are non-empty and hold no space,
// and only the spaces and quotes that end arguments were overwritten.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/CommandLine.h"

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "command-line split broke an invariant: %s\n", what);
        std::abort();
    }
}

bool onlySpaces(const std::vector<char>& text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        if (text[i] != ' ') return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> line(data, data + size);
    line.push_back('\0');
    const std::vector<char> original = line;
    const size_t length = std::strlen(original.data());  // the splitter sees the text up to the first NUL

    std::unique_ptr<char*[]> arguments = splitCommandLine(line.data());
    require(arguments != nullptr, "an argument array");

    std::vector<bool> isTerminator(length + 1, false);
    size_t next = 0;  // where the search for the next argument starts
    for (size_t i = 0; arguments[i]; ++i) {
        require(arguments[i] >= line.data() && arguments[i] <= line.data() + length, "argument inside the line");
        const size_t start = static_cast<size_t>(arguments[i] - line.data());
        require(start >= next, "arguments in order, not overlapping");
        const size_t end = start + std::strlen(arguments[i]);
        require(end <= length, "argument ends inside the line");
        const bool isQuoted = start > next && original[start - 1] == '"';
        require(onlySpaces(original, next, isQuoted ? start - 1 : start), "only spaces between arguments");
        for (size_t k = start; k < end; ++k) {
            require(original[k] == line[k], "argument text unchanged");
            require(original[k] != (isQuoted ? '"' : ' '), isQuoted ? "no quote in a quoted argument"
                                                                      : "no space in a plain argument");
        }
        if (isQuoted) {
            require(original[end] == '"' || end == length, "a quoted argument ends at a quote or the line's end");
        } else {
            require(end > start, "a plain argument is not empty");
            require(original[start] != '"', "a plain argument does not start with a quote");
            require(original[end] == ' ' || end == length, "a plain argument ends at a space or the line's end");
        }
        isTerminator[end] = true;
        next = end < length ? end + 1 : end;
    }
    require(onlySpaces(original, next, length), "only spaces after the last argument");
    for (size_t k = 0; k < length; ++k) {
        require(line[k] == (isTerminator[k] ? '\0' : original[k]), "only argument ends overwritten");
    }
    return 0;
}
