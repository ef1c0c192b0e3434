// Pins down everything a tree build leaves behind (its result, the call
// count, every node with its value, nesting, order and points, every mask
// byte with its scanned bit, every diagnostic written) on a table of masks,
// as one digest per case. The digests were taken from a build known to be
// right; any change to how the tree is built must reproduce them exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "testsupport/DiagnosticCapture.h"
#include "testsupport/MaskFixtures.h"
#include "transparency/EdgeTree.h"
#include "transparency/Mask.h"

namespace {

// Running hash over a sequence of numbers and strings. The order of the calls is part of the
// result, so moving an add() in digestOfBuild changes the digests.
struct Digest {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    void add(uint64_t value) {
        // Takes the bytes from the lowest up by shifting, not from memory, so the byte order of
        // the machine does not matter.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    }
    // The length goes in first, so text cannot move unnoticed from one string to the next: "ab"
    // then "c" differs from "a" then "bc". Casting to uint8_t gives the same value whether char is
    // signed or not.
    void add(const std::string& text) {
        add(text.size());
        for (const char c : text) add(static_cast<uint8_t>(c));
    }
};

// Builds the tree on `mask`, which the build marks as it scans, so each call needs a fresh mask. A
// build that fails is digested too, with the nodes it had found by then.
uint64_t digestOfBuild(ImageData& mask, int nestingDepth) {
    Digest digest;
    EdgeTreeNode root;
    // Must start at 0, because the limit of kMaxEdgeTreeCalls applies to this running count.
    int calls = 0;
    DiagnosticCapture diagnostics;
    digest.add(static_cast<uint64_t>(buildChildEdgeTree(&mask, &root, nestingDepth, 0, calls)));
    digest.add(static_cast<uint64_t>(calls));
    // Parents come before their children here, so the level of each node in this order is enough
    // to fix the shape of the whole tree.
    for (const EdgeTreeNode* node = &root; node; node = nextInTreeOrder(node)) {
        digest.add(static_cast<uint64_t>(levelOf(*node)));
        digest.add(node->value);
        digest.add(node->contour.size());
        for (const OutlinePoint& p : node->contour) {
            // Packs a point into one number with x from bit 32 up and y from bit 8 up: (3, 2)
            // gives 3 << 32 | 512 | kContourPoint.
            digest.add(static_cast<uint64_t>(p.x) << 32 | static_cast<uint64_t>(p.y) << 8 | kContourPoint);
        }
    }
    // Read after the build, so the scanned bits count: a pixel marked too often or passed over
    // changes the digest even when the tree is the same.
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < imageWidth(mask); ++x) digest.add(mask.rows[y][x]);
    }
    // One entry per stream in a fixed order, so a message that moves to another stream shows as
    // well.
    for (int s = 0; s < kDiagnosticStreamCount; ++s) digest.add(diagnostics.take(static_cast<DiagnosticStream>(s)));
    return digest.hash;
}

// A repeatable stream of numbers, the same on every platform.
struct Lcg {
    uint32_t state;
    uint32_t next() {
        // Wraps modulo 2^32, which unsigned arithmetic defines. From state 7 the new state is
        // 1025555898, and next() returns 4006077.
        state = state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short cycles, the lowest simply
        // alternating, so they are dropped.
        return state >> 8;
    }
};

// Draws one number per pixel in raster order; with `percent` 5 the remainders 0 to 4 become
// foreground.
ImagePtr noiseMask(int width, int height, int percent, uint32_t seed) {
    ImagePtr mask = uniformMask(width, height, 0);
    Lcg random{seed};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) mask->rows[y][x] = random.next() % 100 < static_cast<uint32_t>(percent) ? 1 : 0;
    return mask;
}

// More separate dots than a build may visit.
ImagePtr manyDots() {
    // Dots stand at 1, 4, ... 97 both ways, 33 * 33 = 1089 of them, against a limit of 1000 calls
    // that includes the root's.
    ImagePtr mask = uniformMask(100, 100, 0);
    for (int y = 1; y < 99; y += 3)
        for (int x = 1; x < 99; x += 3) mask->rows[y][x] = 1;
    return mask;
}

// Values a fresh mask never holds (scanned pixels, a stray 7) among 0 and 1.
ImagePtr strayValues() {
    ImagePtr mask = noiseMask(40, 30, 50, 99);
    Lcg random{7};
    // A place may be drawn twice, so at most 60 pixels change. Neither 3 nor 7 equals a sought
    // value of 0 or 1.
    for (int i = 0; i < 60; ++i) mask->rows[random.next() % 30][random.next() % 40] = (i % 2) ? 3 : 7;
    return mask;
}

// `make` is a function so that each mask is built only when its turn comes.
struct Case {
    std::string name;
    std::function<ImagePtr()> make;
    int nestingDepth;
};

TEST(EdgeTreeDigest, BuildsLeaveExactlyWhatTheyLeftBefore) {
    // The order matters: case i is checked against expected[i], so a case put in the middle shifts
    // all that follow.
    std::vector<Case> cases = {
        {"1x1 background", [] { return uniformMask(1, 1, 0); }, 2},
        {"1x1 foreground", [] { return uniformMask(1, 1, 1); }, 2},
        {"all foreground", [] { return uniformMask(23, 17, 1); }, 2},
        {"all background", [] { return uniformMask(23, 17, 0); }, 2},
        {"frame of the image", [] {
             ImagePtr m = uniformMask(20, 12, 1);
             fillRect(*m, 1, 1, 18, 10, 0);
             return m;
         }, 5},
        {"single row", [] { return noiseMask(57, 1, 50, 3); }, 2},
        {"single column", [] { return noiseMask(1, 57, 50, 4); }, 2},
        {"two rows", [] { return noiseMask(41, 2, 60, 5); }, 3},
        {"nested rings, all levels", [] { return concentricRings(20); }, 100},
        {"nested rings, three levels", [] { return concentricRings(20); }, 3},
        {"too many outlines", manyDots, 2},
        {"stray values", strayValues, 3},
    };
    const int percents[] = {5, 20, 35, 50, 65, 80, 95};
    for (const int percent : percents) {
        // The percentage is also the seed, so all four depths scan the same picture. Depth 0 seeks
        // no outlines and only marks pixels.
        for (const int depth : {0, 1, 2, 9}) {
            cases.push_back({"noise " + std::to_string(percent) + "% depth " + std::to_string(depth),
                             [percent] { return noiseMask(61, 47, percent, static_cast<uint32_t>(percent)); }, depth});
        }
    }
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Seeds 1, 2, 3, 4 get depths 2, 3, 4, 1, and so on in turn.
        cases.push_back({"structured " + std::to_string(seed), [seed] { return randomStructuredMask(seed, 90); },
                         static_cast<int>(seed % 4) + 1});
    }
    // Holds 80 digests: 12 named cases, 7 * 4 of noise and 40 structured.
    static const uint64_t expected[] = {
        0x609bff566c558422ull,
        0xff380820df281ec3ull,
        0x9ecf703f58d3ecdaull,
        0x24706389baf3c1a2ull,
        0x71768c0cb4943d4eull,
        0x55ee607d837776c2ull,
        0xbf480db0fee1da23ull,
        0x9b89412c2f066a58ull,
        0x004063ac6d4a007full,
        0xdfa66edbd1f1c4b6ull,
        0x5f88e71d67b993d3ull,
        0x49320b724ded1a99ull,
        0xb1a67b10742c7382ull,
        0x41ff82d091cd9949ull,
        0x41ff82d091cd9949ull,
        0x41ff82d091cd9949ull,
        0x187323f1682a3d43ull,
        0xdb40137d0c03b47aull,
        0xddffcef44d8b56e6ull,
        0x2c89b9f954d7add8ull,
        0xef462cf8d83a5763ull,
        0xd32711ed825f72b0ull,
        0xfe3b00c9cd6b6dd0ull,
        0x81446fc5a9ef83faull,
        0xaff65856bf8f7dc3ull,
        0x513f0571cc9b7389ull,
        0xf207457cf6da4659ull,
        0xf71af6347620b74bull,
        0xa51301d096f99bc3ull,
        0x187ff29bedd2d01dull,
        0xc68384c996413a20ull,
        0x955aba5b42695c10ull,
        0xe117244029321423ull,
        0x0ba8b21397f83ad8ull,
        0xe34f95ca3a6d86f8ull,
        0x427366fa34932734ull,
        0xd82e99d6443c6542ull,
        0xe02aa35a3d9f0fe7ull,
        0x442da293635b1941ull,
        0x442da293635b1941ull,
        0x3b2c34e285a0aa92ull,
        0x42ba83586988ede2ull,
        0x63da3ca72d771c1aull,
        0xc6ead168acf35b72ull,
        0xa9c6c01497364561ull,
        0x23ebf0321dc1185full,
        0xe12fe196bf79a69dull,
        0x744cdd5e6f0afb12ull,
        0xaf042db12deeb363ull,
        0x1ef4d5ecfc3980e2ull,
        0x0ac9057f0e07dda2ull,
        0xb157ba33d4306714ull,
        0x1a7e446bca0e28a4ull,
        0x9c3f43ab158fdce0ull,
        0xd952fc8cd34f2074ull,
        0xc6663722716ee1e1ull,
        0x26f5eae6e97d1a96ull,
        0x66a65a7500c46ef6ull,
        0x37cdee259162c207ull,
        0xd18cb5fce1b30a38ull,
        0x2aecc3ffad8d1fbdull,
        0x903582ff9ebe8a6aull,
        0xe6a662ff3e8feb34ull,
        0x912ccd748f0001ddull,
        0xdb6170fdcee3f29aull,
        0xbf40b4fcb79d07a3ull,
        0x50ad9e52748985ecull,
        0x3ef2354c9086f8caull,
        0x0dac1ace77d246acull,
        0x421164028017c57aull,
        0x852e4dc2b2fdf8a3ull,
        0x530bd0de56972313ull,
        0xdaec8db9d7b06522ull,
        0x27e4a7556625244aull,
        0x36345fb63b88b508ull,
        0xad37421e233e678full,
        0x258f6f38a5042991ull,
        0x570650c7f78f89a1ull,
        0x8cc501ca174f0563ull,
        0x0053ba9a6152cbe2ull,
    };
    // Collects the digests as lines ready for the array above; they are printed only when the
    // counts differ.
    std::string table;
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        ImagePtr mask = c.make();
        const uint64_t digest = digestOfBuild(*mask, c.nestingDepth);
        char line[64];
        std::snprintf(line, sizeof line, "        0x%016llxull,\n", static_cast<unsigned long long>(digest));
        table += line;
        // Keeps the lookup inside the array when there are more cases than digests; the loop still
        // runs on to complete the table.
        if (i < sizeof expected / sizeof expected[0]) {
            EXPECT_EQ(digest, expected[i]) << c.name;
        }
    }
    ASSERT_EQ(sizeof expected / sizeof expected[0], cases.size()) << table;
}

}  // namespace
