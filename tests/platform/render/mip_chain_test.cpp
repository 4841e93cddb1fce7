// Mip levels made on the CPU: sizes halve down to 1 x 1, and every pixel of the level above
// counts, odd sides included.
#include <gtest/gtest.h>

#include "platform/render/mip_chain.h"

namespace lintas {
namespace {

// A picture whose red channel is the given values, row by row; other channels 0, alpha 255.
Bitmap RedPicture(int width, int height, const std::vector<uint8_t>& red) {
    Bitmap image{width, height, std::vector<uint8_t>(size_t(width * height) * 4, 0)};
    for (size_t i = 0; i < red.size(); ++i) {
        image.rgba[i * 4] = red[i];
        image.rgba[i * 4 + 3] = 255;
    }
    return image;
}

std::vector<uint8_t> RedOf(const Bitmap& image) {
    std::vector<uint8_t> red;
    for (size_t i = 0; i < image.rgba.size(); i += 4) red.push_back(image.rgba[i]);
    return red;
}

TEST(MipChain, EachPixelIsTheRoundedAverageOfTheBlockItCovers) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> red;
        int halfWidth, halfHeight;
        std::vector<uint8_t> halfRed;
    };
    const Case cases[] = {
        {"2 x 2 blocks", 4, 2, {0, 100, 10, 20, 50, 50, 30, 40}, 2, 1, {50, 25}},
        {"a 3 x 3 keeps its last row and column", 3, 3, {9, 9, 90, 9, 9, 90, 90, 90, 90}, 1, 1, {54}},
        {"a row of 5: the last block takes 3", 5, 1, {10, 20, 30, 60, 90}, 2, 1, {15, 60}},
        {"a column of 2 becomes one pixel", 1, 2, {1, 2}, 1, 1, {2}},
        {"1 x 1 stays", 1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        const Bitmap half = HalfSize(RedPicture(c.width, c.height, c.red));
        EXPECT_EQ(half.width, c.halfWidth) << c.what;
        EXPECT_EQ(half.height, c.halfHeight) << c.what;
        EXPECT_TRUE(half.IsValid()) << c.what;
        EXPECT_EQ(RedOf(half), c.halfRed) << c.what;
        EXPECT_EQ(half.rgba[3], 255) << c.what << ": alpha is averaged too";
    }
}

}  // namespace
}  // namespace lintas
