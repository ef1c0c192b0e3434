/*
 * Parses through long long, so that a number past INT_MAX is seen and refused before the narrowing
 * cast.
 */
#include "ToolArguments.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool parsePositive(const char* text, int& value) {
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an earlier ERANGE would otherwise refuse a good
    // number.
    errno = 0;
    const long long number = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || number < 1 || number > INT_MAX) return false;
    value = static_cast<int>(number);
    return true;
}
