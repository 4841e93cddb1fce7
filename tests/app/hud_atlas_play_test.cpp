// The real driving scene's HUD draws its pictures from the font atlas: every sprite the
// generated HUD shows was packed at start, and the HUD's draw list switches texture only for
// the camera screens (minimap, GPS), so it stays a handful of draw calls.
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_system.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

class HudAtlasPlay : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "hud_pictures.json"))
            << "the HUD's picture list is generated content: build the 'content' target first";
        ASSERT_TRUE(StartTripFromTheMenu());
    }
};

TEST_F(HudAtlasPlay, EveryHudPictureIsPackedAndOnlyCameraScreensSwitchTexture) {
    const UiPictureAtlas& atlas = runtime_->ui().fonts().pictures();
    int pictures = 0;
    const json images = Ok(R"({"op":"find","component":"Image"})")["objects"];
    for (const json& object : images) {
        const json sprite = Ok(json{
            {"op", "get"},
            {"path", object["path"]},
            {"component", "Image"},
            {"field", "sprite"}}.dump())["value"];
        if (sprite.is_null()) continue;
        ++pictures;
        EXPECT_NE(atlas.Find(sprite.get<std::string>()), nullptr) << object["path"] << sprite;
    }
    EXPECT_GT(pictures, 10) << "the HUD shows its wheel, gauges and button icons";

    const ImDrawData* data = runtime_->ui().BuildDrawData();
    const ImTextureID atlasId = runtime_->ui().fonts().atlas().TexID;
    int commands = 0;
    for (const ImDrawCmd& cmd : data->CmdLists[0]->CmdBuffer) {
        if (cmd.ElemCount == 0) continue;
        ++commands;
        if (cmd.TextureId == atlasId) continue;
        const auto* texture = static_cast<const Texture*>(cmd.TextureId);
        EXPECT_TRUE(texture->name().ends_with(".target.json")) << texture->name();
    }
    EXPECT_LE(commands, 5);
}

}  // namespace
}  // namespace lintas::testing
