// The settings of the generated menu driven through the console: each row lights the stored
// choice, and the sound and screen page's music slider, moved by a tap, stores its volume and
// sets the mixer's music gain at once; the screen buttons store and show their choice.
#include <gtest/gtest.h>

#include "console_fixture.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

class SettingsRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }
    void SetUp() override {
        ConsoleTest::SetUp();
        LoadScene("Menu");  // as the game starts
        Ok(R"({"op":"frames","n":1})");
    }

    // Get reads a component's field and Call runs one of its methods; both hand back the reply's
    // "value" as json, so callers compare it directly or convert it with get.
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}
                      .dump())["value"];
    }
    json Call(const std::string& path, const std::string& component, const std::string& method) {
        return Ok(json{{"op", "call"}, {"path", path}, {"component", component},
                       {"method", method}}.dump())["value"];
    }
    // Steps two frames after the click, so the checks that follow see its effect without stepping
    // frames themselves.
    void Click(const std::string& path) {
        Ok(json{{"op", "click"}, {"path", path}}.dump());
        Ok(R"({"op":"frames","n":2})");
    }
    // Reads whole-number preferences only; a text one such as "Resolution" sits under "strings" in
    // the same reply.
    json StoredInt(const std::string& key) { return Ok(R"({"op":"prefs"})")["ints"][key]; }
    // The index counts a row's choices from 0: medium graphics is 1 and high is 2.
    int Lit(const std::string& row) {
        return Call(row, "ChoiceRow", "chosenIndex").get<int>();
    }
};

constexpr const char* kSettingsPanel = "Menu/Canvas/CanvasSettings";
constexpr const char* kSoundScreenPage = "Menu/Canvas/CanvasSuaraLayar";

// One menu session runs through the whole test, so order matters: the defaults must be read before
// the first click that stores something.
TEST_F(SettingsRun, RowsLightTheStoredChoiceAndTheMusicSliderSetsTheStoreAndTheMixer) {
    Click("Menu/Canvas/CanvasHome/Settings");
    const std::string graphics = std::string(kSettingsPanel) + "/PilihanGrafis";
    EXPECT_EQ(Lit(graphics), 1) << "nothing stored: the driving scene's medium preset";
    EXPECT_EQ(Lit(std::string(kSettingsPanel) + "/PilihanKemudi"), 2) << "the on-screen wheel";
    EXPECT_EQ(Lit(std::string(kSettingsPanel) + "/PilihanSiangMalam"), 0);
    Click(std::string(kSettingsPanel) + "/GraphicHigh");
    EXPECT_EQ(Lit(graphics), 2);
    // Colours are compared with the row's own two fields, not fixed values, so the palette may
    // change freely. Checking the medium button too proves that the earlier choice went dark.
    EXPECT_EQ(Get(std::string(kSettingsPanel) + "/GraphicHigh", "Image", "color"),
              Get(graphics, "ChoiceRow", "chosenColor"));
    EXPECT_EQ(Get(std::string(kSettingsPanel) + "/GraphicMedium", "Image", "color"),
              Get(graphics, "ChoiceRow", "otherColor"));

    Click(std::string(kSettingsPanel) + "/SuaraLayar");
    EXPECT_TRUE(IsActive("CanvasSuaraLayar"));
    EXPECT_FALSE(IsActive("CanvasSettings"));
    const std::string musicValue = std::string(kSoundScreenPage) + "/BarisVolumeMusik/NilaiMusik";
    EXPECT_EQ(Get(musicValue, "Text", "text"), "100%");
    EXPECT_FLOAT_EQ(Call(kSoundScreenPage, "SoundScreenPage", "musicGain").get<float>(), 1.f);

    // A quarter of the way along the music slider's track (420..980, 480..504 in the
    // 1280 x 720 frame the headless screen matches).
    Ok(R"({"op":"tap","x":560,"y":492})");
    // The tap goes straight to the console, not through Click, so its frames are stepped here. Its
    // place on the track is (560 - 420) / (980 - 420) = 140 / 560 = 0.25.
    Ok(R"({"op":"frames","n":3})");
    // The store keeps a whole percentage, 25, while the mixer takes the fraction, 0.25; the master
    // gain must stay at 1, as only the music was turned down.
    EXPECT_EQ(StoredInt("MusicVolume"), 25);
    EXPECT_FLOAT_EQ(Call(kSoundScreenPage, "SoundScreenPage", "musicGain").get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(Call(kSoundScreenPage, "SoundScreenPage", "masterGain").get<float>(), 1.f);
    EXPECT_EQ(Get(musicValue, "Text", "text"), "25%");

    const std::string screen = std::string(kSoundScreenPage) + "/PilihanTampilan";
    EXPECT_EQ(Lit(screen), 0) << "a window";
    Click(std::string(kSoundScreenPage) + "/LayarPenuh");
    EXPECT_EQ(StoredInt("FullScreen"), 1);
    EXPECT_EQ(Lit(screen), 1);
    EXPECT_EQ(Get(std::string(kSoundScreenPage) + "/Resolusi", "Text", "text"), "1920 × 1080");
    // One step on from 1920 × 1080 gives 1600 × 900. The stored form is "1600x900", with a plain x
    // and no spaces, unlike the label.
    Click(std::string(kSoundScreenPage) + "/ResolusiBerikut");
    EXPECT_EQ(Ok(R"({"op":"prefs"})")["strings"]["Resolution"], "1600x900");
    EXPECT_EQ(Get(std::string(kSoundScreenPage) + "/Resolusi", "Text", "text"), "1600 × 900");
    Click(std::string(kSoundScreenPage) + "/VSyncMati");
    // A row's index is not always the stored number: VSync off stores 0 but lights index 1,
    // whereas full screen is 1 in both.
    EXPECT_EQ(StoredInt("VSync"), 0);
    EXPECT_EQ(Lit(std::string(kSoundScreenPage) + "/PilihanVSync"), 1);

    Click(std::string(kSoundScreenPage) + "/Kembali");
    EXPECT_TRUE(IsActive("CanvasSettings"));
    EXPECT_FALSE(IsActive("CanvasSuaraLayar"));
}

}  // namespace
}  // namespace lintas::testing
