// The HUD's pictures read for the font atlas from the generated list: what decodes goes in,
// and a list or picture that is missing, broken or points outside the content folder is
// logged and left out, so the HUD still starts and that picture keeps its own texture.
#include "app/hud_pictures.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "platform/core/log.h"
#include "platform/render/image.h"

namespace lintas {
namespace {

class HudPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        content = std::filesystem::temp_directory_path() /
                  ("lintas-hud-pictures-" + std::to_string(getpid()));
        std::filesystem::remove_all(content);
        std::filesystem::create_directories(content / "textures");
    }
    void TearDown() override { std::filesystem::remove_all(content); }
    void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(content / file, std::ios::binary) << text;
    }
    std::filesystem::path content;
};

TEST_F(HudPicturesTest, PicturesThatDecodeGoInAndTheOthersAreLogged) {
    Bitmap pin{6, 4, std::vector<uint8_t>(6 * 4 * 4, 200)};
    ASSERT_TRUE(SaveImageFile(pin, (content / "textures/pin.png").string()));
    Write("textures/broken.png", "\x89PNG\r\n\x1a\nnot a picture");
    Write("hud_pictures.json", R"({"pictures": ["textures/broken.png", "textures/pin.png",
                                   "textures/missing.png", "../textures/pin.png", 7]})");
    LogCapture log;
    const std::vector<UiPicture> pictures = LoadHudPictures(content);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "textures/pin.png");
    EXPECT_EQ(pictures[0].width, 6);
    EXPECT_EQ(pictures[0].height, 4);
    EXPECT_EQ(pictures[0].rgba, pin.rgba);
    EXPECT_TRUE(log.Contains("textures/broken.png: left out of the UI atlas"));
    EXPECT_TRUE(log.Contains("textures/missing.png: left out of the UI atlas"));
    EXPECT_TRUE(log.Contains("hud_pictures.json: ../textures/pin.png is not a content picture"));
}

TEST_F(HudPicturesTest, AMissingOrBrokenListLeavesTheAtlasEmpty) {
    for (const char* list : {"", "[1, 2]", "{\"pictures\": {}}", "{not json"}) {
        if (*list) Write("hud_pictures.json", list);
        LogCapture log;
        EXPECT_TRUE(LoadHudPictures(content).empty()) << list;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << list;
    }
}

}  // namespace
}  // namespace lintas
