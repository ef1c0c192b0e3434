/*
 * Runs splitCommandLine over a table of command lines and compares the arguments with the expected
 * strings. The helper copies each text into a writable, NUL-ended buffer, because the splitter
 * overwrites the characters that end arguments, and copies the arguments out before that buffer is
 * destroyed. A null line has its own test, since the helper can only pass real text.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Split {
    std::vector<std::string> arguments;
    // Starts true so that a line without arguments passes; a single pointer outside the buffer
    // turns it false for good.
    bool pointsIntoLine = true;
};

Split split(const std::string& text) {
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    std::unique_ptr<char*[]> arguments = splitCommandLine(line.data());
    Split result;
    for (size_t i = 0; arguments[i]; ++i) {
        result.arguments.emplace_back(arguments[i]);
        // The range includes the final NUL, where an empty argument may start: in `zavel "` the
        // quote is at index 6, so the argument starts at index 7 of the 8 characters.
        result.pointsIntoLine = result.pointsIntoLine && arguments[i] >= line.data() &&
                                arguments[i] < line.data() + line.size();
    }
    return result;
}

TEST(CommandLine, SplitsAtSpacesAndKeepsQuotedTextWhole) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"program only", "zavel.exe", {"zavel.exe"}},
        {"quoted middle word with a space", "zavel a \"b c\" d", {"zavel", "a", "b c", "d"}},
        {"letters right after a closing quote", "zavel \"ab\"cd", {"zavel", "ab", "cd"}},
        {"a quote inside a word is ordinary", "zavel ab\"cd ef", {"zavel", "ab\"cd", "ef"}},
        {"quotes after the first character stay", "zavel \"a\"b\"c\"", {"zavel", "a", "b\"c\""}},
        {"leading, trailing and repeated spaces", "   zavel    a   b   ", {"zavel", "a", "b"}},
        {"unterminated quote runs to the end", "zavel \"my pictures/a b.gif", {"zavel", "my pictures/a b.gif"}},
        {"tabs do not separate", "zavel a\tb\t c", {"zavel", "a\tb\t", "c"}},
        {"an empty quoted argument", "zavel \"\" x", {"zavel", "", "x"}},
        {"two empty quoted arguments back to back", "zavel \"\"\"\"", {"zavel", "", ""}},
        {"a lone quote at the end", "zavel \"", {"zavel", ""}},
        {"quoted program path and the + switch", "\"C:\\Program Files\\zavel.exe\" + a.gif",
         {"C:\\Program Files\\zavel.exe", "+", "a.gif"}},
        {"no escape characters", "zavel \"a\\\" b\"", {"zavel", "a\\", "b\""}},
        {"empty line", "", {}},
        {"only spaces", "     ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Split result = split(c.line);
        EXPECT_EQ(result.arguments, c.arguments);
        EXPECT_TRUE(result.pointsIntoLine) << "the arguments must be split in place";
    }
}

TEST(CommandLine, NullLineHasNoArguments) {
    std::unique_ptr<char*[]> arguments = splitCommandLine(nullptr);
    ASSERT_NE(arguments, nullptr);
    EXPECT_EQ(arguments[0], nullptr);
}

}  // namespace
