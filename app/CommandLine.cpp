#include "app/CommandLine.h"

#include <cstddef>
#include <new>

namespace {

// Finds the next argument from `cursor`: returns its first character, or
// null when only spaces are left. `end` receives the character that ends the
// argument (a closing quote, a space or the line's NUL), and `cursor` the
// character after it, where the search for the following one starts.
char* nextArgument(char*& cursor, char*& end) {
    while (*cursor == ' ') ++cursor;
    if (*cursor == '\0') return nullptr;
    char* start = cursor;
    const char stop = *start == '"' ? '"' : ' ';
    if (stop == '"') ++start;
    end = start;
    while (*end != '\0' && *end != stop) ++end;
    cursor = *end == '\0' ? end : end + 1;
    return start;
}

}  // namespace

std::unique_ptr<char*[]> splitCommandLine(char* line) {
    char empty[] = "";
    if (!line) line = empty;

    size_t count = 0;
    char* end = nullptr;
    for (char* cursor = line; nextArgument(cursor, end);) ++count;

    std::unique_ptr<char*[]> arguments(new (std::nothrow) char*[count + 1]);
    if (!arguments) return nullptr;

    size_t index = 0;
    char* cursor = line;
    while (char* start = nextArgument(cursor, end)) {
        arguments[index++] = start;
        *end = '\0';  // the closing quote or space; at the line's end already NUL
    }
    arguments[index] = nullptr;
    return arguments;
}
