// Mip levels made on the CPU: sizes halve down to 1 x 1, and every pixel of the level above
// counts, odd sides included. Levels made ahead for an upload are given once, and only for
// the pixels and filter they were made from.
#include <gtest/gtest.h>

#include "platform/render/mip_chain.h"
#include "platform/render/texture.h"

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

TEST(MipChain, PreparedUploadIsFlippedWithEveryLevelAndGoesStaleWithTheTexture) {
    Texture2D texture(RedPicture(4, 2, {1, 2, 3, 4, 5, 6, 7, 8}), "ahead");
    texture.PrepareUpload();
    const std::vector<Bitmap> levels = texture.TakePreparedUpload();
    ASSERT_EQ(levels.size(), 3u);  // 4 x 2, 2 x 1, 1 x 1
    EXPECT_EQ(RedOf(levels[0]), (std::vector<uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
    EXPECT_EQ(levels[2].width * levels[2].height, 1);
    EXPECT_TRUE(texture.TakePreparedUpload().empty()) << "given once";
    EXPECT_EQ(RedOf(texture.image()), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));

    const std::vector<std::pair<const char*, void (*)(Texture2D&)>> changes = {
        {"new pixels", [](Texture2D& t) { t.SetImage(RedPicture(1, 1, {9})); }},
        {"another filter", [](Texture2D& t) { t.SetFilterMode(FilterMode::kBilinear); }},
    };
    for (const auto& [what, change] : changes) {
        texture.PrepareUpload();
        change(texture);
        EXPECT_TRUE(texture.TakePreparedUpload().empty()) << what;
    }
    texture.PrepareUpload();  // bilinear now: level 0 alone
    EXPECT_EQ(texture.TakePreparedUpload().size(), 1u);
}

}  // namespace
}  // namespace lintas
