/*
 * Builds drop blocks by hand and checks which count as whole. block() writes the header and
 * appends a list, wideNames() makes the bytes of a wide list, and one table pairs each block with
 * its verdict.
 */
#include "base/FileDropBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A header giving the list's offset and the wide flag, then the list's bytes.
Bytes block(uint32_t listOffset, bool isWide, const Bytes& list) {
    Bytes bytes(kFileDropHeaderBytes, 0);
    // Low byte first: 4000 is 0xFA0, stored as A0 0F 00 00.
    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(listOffset >> (8 * i));
    bytes[16] = isWide ? 1 : 0;
    bytes.insert(bytes.end(), list.begin(), list.end());
    return bytes;
}

// UTF-16 little-endian of ASCII names, each ended by a zero.
Bytes wideNames(const std::vector<std::string>& names) {
    Bytes bytes;
    for (const std::string& name : names) {
        for (char c : name) bytes.insert(bytes.end(), {uint8_t(c), 0});
        bytes.insert(bytes.end(), {0, 0});
    }
    return bytes;
}

}  // namespace

TEST(FileDropBlock, TakesOnlyABlockWhoseListEndsInside) {
    const Bytes twoNames = wideNames({"a.png", "b.gif"});
    Bytes endless = twoNames;
    // These two bytes are the zero after "b.gif", so the only zero unit left is the one that ends
    // "a.png".
    endless.pop_back();
    endless.pop_back();  // "b.gif" ends, the empty name does not follow
    // In the half character case "a" and its zero fill four bytes; the fifth is no whole wide
    // unit, so the walk stops without an empty name.
    const struct {
        const char* name;
        Bytes bytes;
        bool isWhole;
    } cases[] = {
        {"two wide names and the empty one", block(20, true, wideNames({"a.png", "b.gif", ""})), true},
        {"an empty list", block(20, true, {0, 0}), true},
        {"narrow names", block(20, false, {'a', 0, 'b', 0, 0}), true},
        {"the list further on", block(24, true, Bytes{9, 9, 9, 9, 'a', 0, 0, 0, 0, 0}), true},
        {"the list never ends", block(20, true, endless), false},
        {"half a character at the end", block(20, true, {'a', 0, 0, 0, 0}), false},
        {"narrow without the empty name", block(20, false, {'a', 0, 'b', 0}), false},
        {"offset into the header", block(8, true, wideNames({"a", ""})), false},
        {"offset past the end", block(4000, true, wideNames({"a", ""})), false},
        {"header cut short", Bytes(19, 0), false},
        {"nothing", Bytes{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isWholeFileDropBlock(c.bytes.data(), c.bytes.size()), c.isWhole);
    }
}
