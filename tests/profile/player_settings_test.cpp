// Stored sound and screen settings to what the mixer and the (headless) display show: good
// values taken, odd ones replaced by their defaults with a warning, a resolution the display
// cannot show turned into the desktop's size.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/display.h"
#include "platform/render/render_system.h"
#include "profile/player_settings.h"
#include "profile/preference_keys.h"
#include "wallet_fixture.h"

namespace lintas {
namespace {

using Stored = std::variant<int, std::string>;

// One row of stored values and the outcome expected from them. Values are int or text because the
// stored type matters: a volume kept as text is an odd value. The shown mode lists full screen,
// size and vertical sync in that order, and warnings counts one for each value that was replaced.
struct Case {
    const char* what;
    std::vector<std::pair<std::string_view, Stored>> stored;
    float master, music, effects;
    WindowMode shown;
    int warnings;
};

// The headless display: 1920 x 1080 with 1600 x 900, 1366 x 768, 1280 x 720 and 1024 x 768.
const std::vector<Case> kCases = {
    {"nothing stored", {}, 1.f, 1.f, 1.f, {false, {1280, 720}, true}, 0},
    {"volumes and a window size",
     {{prefkeys::kMasterVolume, 80}, {prefkeys::kMusicVolume, 0}, {prefkeys::kEffectsVolume, 35},
      {prefkeys::kResolution, std::string("1600x900")}},
     0.8f, 0.f, 0.35f, {false, {1600, 900}, true}, 0},
    {"full screen without a resolution takes the desktop",
     {{prefkeys::kFullScreen, 1}, {prefkeys::kVSync, 0}},
     1.f, 1.f, 1.f, {true, {1920, 1080}, false}, 0},
    {"full screen in a smaller mode",
     {{prefkeys::kFullScreen, 1}, {prefkeys::kResolution, std::string("1366x768")}},
     1.f, 1.f, 1.f, {true, {1366, 768}, true}, 0},
    {"a resolution the display cannot show",
     {{prefkeys::kResolution, std::string("2560x1440")}},
     1.f, 1.f, 1.f, {false, {1920, 1080}, true}, 1},
    {"volumes out of range",
     {{prefkeys::kMasterVolume, 250}, {prefkeys::kMusicVolume, -1}, {prefkeys::kEffectsVolume, 60}},
     1.f, 1.f, 0.6f, {false, {1280, 720}, true}, 2},
    {"a volume stored as text",
     {{prefkeys::kMasterVolume, std::string("loud")}}, 1.f, 1.f, 1.f, {false, {1280, 720}, true}, 1},
    {"switches that are neither 0 nor 1",
     {{prefkeys::kFullScreen, 7}, {prefkeys::kVSync, std::string("yes")}},
     1.f, 1.f, 1.f, {false, {1280, 720}, true}, 2},
    {"resolutions that are no size",
     {{prefkeys::kResolution, std::string("1920x")}}, 1.f, 1.f, 1.f, {false, {1280, 720}, true}, 1},
    {"a size too small to play in",
     {{prefkeys::kResolution, std::string("100x100")}}, 1.f, 1.f, 1.f, {false, {1280, 720}, true},
     1},
};

class PlayerSettingsTest : public testing::FreshProfile {
protected:
    // The render system is created from the world, so the world has to be declared first.
    World world;
    std::unique_ptr<RenderSystem> render = RenderSystem::CreateHeadless(world);
    AudioEngine audio{AudioOutput::Silent};
};

TEST_F(PlayerSettingsTest, StoredValuesAreAppliedAndOddOnesFallBackWithAWarning) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // All rows share one fixture, so the store and the display are put back each time;
        // otherwise a row that ends at 1920 x 1080 would pass that size on to the next.
        PlayerPrefs::DeleteAll();
        render->SetScreenSize(1280, 720);
        Display::Apply({false, {1280, 720}, true});
        for (const auto& [key, value] : c.stored) {
            // Keeps the type of the row's value, so that text really is stored as text.
            if (const int* i = std::get_if<int>(&value))
                PlayerPrefs::SetInt(key, *i);
            else
                PlayerPrefs::SetString(key, std::get<std::string>(value));
        }
        // Starts only after the preparation, so that just the warnings of reading and applying are
        // counted.
        LogCapture log;
        const PlayerSettings settings = ReadPlayerSettings();
        // Neither call is handed an engine or a display; they act on the ones the fixture keeps
        // alive.
        ApplySoundSettings(settings);
        ApplyScreenSettings(settings);

        // Stored volumes are percentages, so 35 becomes 0.35. One out of range is replaced by the
        // default and not clamped: -1 gives 1.0, not 0.
        EXPECT_FLOAT_EQ(audio.masterVolume(), c.master);
        EXPECT_FLOAT_EQ(audio.musicVolume(), c.music);
        EXPECT_FLOAT_EQ(audio.effectsVolume(), c.effects);
        // A well-formed size that the display lacks, such as 2560x1440, becomes the desktop's 1920
        // x 1080, while text that is no usable size falls back to 1280 x 720.
        EXPECT_EQ(Display::Current(), c.shown);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << ::testing::PrintToString(log.texts());
        // Compares the number of entries, so a replaced value must remain in the profile.
        EXPECT_EQ(PlayerPrefs::store().Entries().size(), c.stored.size()) << "nothing is erased";
    }
}

// Parsing is strict: a lower-case x between two plain numbers, with no space, sign or trailing
// text. A width of 99999 is refused although it has the right form.
TEST(PlayerSettings, ResolutionsReadAndWriteAsWidthXHeight) {
    EXPECT_EQ(ParseResolution("1920x1080"), (ScreenSize{1920, 1080}));
    EXPECT_EQ(ResolutionText({1366, 768}), "1366x768");
    for (const char* odd : {"", "x", "1920", "1920x1080x2", " 1920x1080", "-800x600", "1920X1080",
                            "99999x1080", "abcxdef"})
        EXPECT_EQ(ParseResolution(odd), std::nullopt) << odd;
}

// With an empty list of modes there is nothing to check the size against, so 1600 x 900 is used as
// stored and not replaced.
TEST(PlayerSettings, ADisplayThatListsNoModesTakesTheStoredSize) {
    PlayerSettings settings;
    settings.resolution = ScreenSize{1600, 900};
    EXPECT_EQ(ResolveWindowMode(settings, {}, {}, {1280, 720}), (WindowMode{false, {1600, 900}, true}));
}

}  // namespace
}  // namespace lintas
