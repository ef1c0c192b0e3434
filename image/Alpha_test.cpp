#include "image/Alpha.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

ImagePtr image32(int width, int height, const Bytes& bgra) {
    ImagePtr image(newImageData());
    EXPECT_TRUE(allocatePixels(*image, width, height, 32));
    std::copy(bgra.begin(), bgra.end(), image->bits.get());
    return image;
}

}  // namespace

// Every channel at every alpha is the nearest integer to channel x alpha /
// 255, computed here in floating point; at the ends exactly nothing and
// exactly the channel.
TEST(Alpha, PremultipliesToTheNearestInteger) {
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int channel = 0; channel < 256; ++channel) {
            const int wanted = static_cast<int>(std::lround(channel * alpha / 255.0));
            ASSERT_EQ(premultiplied(uint8_t(channel), uint8_t(alpha)), wanted) << channel << " at " << alpha;
        }
    }
    const struct {
        uint8_t channel, alpha, wanted;
    } ends[] = {{255, 0, 0}, {255, 1, 1}, {128, 1, 1}, {127, 1, 0}, {255, 254, 254}, {1, 254, 1}, {200, 255, 200}};
    for (const auto& e : ends) EXPECT_EQ(premultiplied(e.channel, e.alpha), e.wanted);
}

// An opaque picture gives up its alpha: 24-bit rows, padded, in the same
// buffer; a translucent one keeps it, premultiplied once.
TEST(Alpha, SettlesTheDepthByWhatShows) {
    ImagePtr opaque = image32(3, 2, {1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255,  //
                                     10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 255});
    const uint8_t* buffer = opaque->bits.get();
    settleAlpha(*opaque, false);
    ASSERT_TRUE(hasShape(*opaque, 3, 2, 24));
    EXPECT_EQ(opaque->bits.get(), buffer);
    EXPECT_EQ(Bytes(opaque->rows[0], opaque->rows[0] + 12), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));
    EXPECT_EQ(Bytes(opaque->rows[1], opaque->rows[1] + 12), (Bytes{10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0}));
    EXPECT_EQ(opaque->rows[1], opaque->rows[0] + 12);

    const Bytes straight = {200, 100, 50, 0, 200, 100, 50, 128};
    ImagePtr translucent = image32(2, 1, straight);
    settleAlpha(*translucent, false);
    ASSERT_TRUE(hasShape(*translucent, 2, 1, 32));
    EXPECT_EQ(Bytes(translucent->rows[0], translucent->rows[0] + 8), (Bytes{0, 0, 0, 0, 100, 50, 25, 128}));

    ImagePtr already = image32(2, 1, {0, 0, 0, 0, 100, 50, 25, 128});
    settleAlpha(*already, true);
    EXPECT_EQ(Bytes(already->rows[0], already->rows[0] + 8), (Bytes{0, 0, 0, 0, 100, 50, 25, 128}));
}
