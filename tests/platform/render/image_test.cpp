// PNG and JPEG decoding, encoding and the refusals that protect against player pictures.
#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Sends small generated pictures through EncodeImage and DecodeImage, in memory and through files,
// and compares the pixels. Refused input must give an empty result and exactly one warning. The
// gradient differs along x and y, so swapped rows or columns show up.
Bitmap Gradient(int w, int h) {
    Bitmap image;
    image.width = w;
    image.height = h;
    // Writes row by row, red rising with x and green with y; at width 7, x = 1 gives 255 / 6 = 42.
    // The max keeps a side of one pixel from dividing by zero, which the strips in the size test
    // rely on.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (uint8_t v : {uint8_t(x * 255 / std::max(w - 1, 1)),
                              uint8_t(y * 255 / std::max(h - 1, 1)), uint8_t(128), uint8_t(200)})
                image.rgba.push_back(v);
    return image;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixelAndRowOrder) {
    const Bitmap original = Gradient(7, 5);
    const std::optional<Bitmap> decoded = DecodeImage(EncodeImage(original, ImageFormat::kPng));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    // PNG is lossless, so even the alpha of 200 must return unchanged.
    EXPECT_EQ(decoded->rgba, original.rgba);
}

TEST(ImageCodec, JpegRoundTripIsCloseAndOpaque) {
    const Bitmap original = Gradient(32, 16);
    const std::optional<Bitmap> decoded = DecodeImage(EncodeImage(original, ImageFormat::kJpeg, 95));
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->rgba.size(), original.rgba.size());
    int worst = 0;
    for (size_t i = 0; i < original.rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c)
            worst =
                std::max(worst, std::abs(int(decoded->rgba[i + c]) - int(original.rgba[i + c])));
        // JPEG stores no alpha, so the 200 put in comes back as 255.
        EXPECT_EQ(decoded->rgba[i + 3], 255);
    }
    EXPECT_LT(worst, 16);
}

TEST(ImageCodec, RefusesWhatDoesNotDecodeWithALoggedLine) {
    const std::vector<uint8_t> png = EncodeImage(Gradient(8, 8), ImageFormat::kPng);
    const std::vector<uint8_t> jpeg = EncodeImage(Gradient(8, 8), ImageFormat::kJpeg);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"png cut short", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2))},
        {"jpeg cut short", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 20)},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts the count at zero.
        LogCapture log;
        EXPECT_FALSE(DecodeImage(c.bytes, c.what)) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    }
}

TEST(ImageCodec, RefusesPicturesLargerThanTheCap) {
    // One pixel over the limit, in width here and in height for the JPEG. A picture exactly at the
    // limit is still accepted below.
    const std::vector<uint8_t> png =
        EncodeImage(Gradient(kMaxImageDimension + 1, 1), ImageFormat::kPng);
    const std::vector<uint8_t> jpeg =
        EncodeImage(Gradient(1, kMaxImageDimension + 1), ImageFormat::kJpeg);
    LogCapture log;
    EXPECT_FALSE(DecodeImage(png, "wide"));
    EXPECT_FALSE(DecodeImage(jpeg, "tall"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(DecodeImage(EncodeImage(Gradient(kMaxImageDimension, 1), ImageFormat::kPng)));
}

TEST(ImageCodec, FilesChooseTheirFormatByExtensionAndMissingOnesAreLogged) {
    const testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    const Bitmap original = Gradient(4, 4);
    ASSERT_TRUE(SaveImageFile(original, (dir / "a.png").string()));
    // The upper-case extension must select JPEG too; the first byte read back below proves which
    // encoder ran.
    ASSERT_TRUE(SaveImageFile(original, (dir / "a.JPG").string()));
    std::ifstream jpg(dir / "a.JPG", std::ios::binary);
    EXPECT_EQ(jpg.get(), 0xFF);  // JPEG signature, not PNG's 0x89
    EXPECT_TRUE(LoadImageFile((dir / "a.JPG").string()));
    EXPECT_EQ(LoadImageFile((dir / "a.png").string())->rgba, original.rgba);

    LogCapture log;
    EXPECT_FALSE(LoadImageFile((dir / "missing.png").string()));
    // The logged line has to name the full path, so that a missing picture can be found.
    EXPECT_TRUE(log.Contains((dir / "missing.png").string() + ": cannot open picture"));
}

}  // namespace
}  // namespace lintas
