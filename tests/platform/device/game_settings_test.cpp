// The settings file: the shipped file, broken files and values of the wrong kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/device/game_settings.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Exercises loading of game settings at both entry points: LoadFile for a path on disk and Parse
// for JSON already in memory. Both yield a usable GameSettings whatever the input, with problems
// reported as warnings, so the tests pair each expected value with a count of captured warnings.
// The source folder comes from a macro the build must define, which lets the first test read the
// real asset.
std::filesystem::path SourceDir() {
    return LINTAS_TEST_SOURCE_DIR;
}

TEST(GameSettings, ShippedFileHasTheStorePrefixAndEmptySocialLinks) {
    LogCapture log;
    const GameSettings s = GameSettings::LoadFile(SourceDir() / "assets" / GameSettings::kFileName);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(s.storePagePrefix, "market://details?id=");
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(s.developerPage.rfind("market://", 0), 0u);
    EXPECT_EQ(s.developerPage.back(), '=');  // the developer id is empty until there is one
    EXPECT_EQ(s.privacyPolicy.rfind("https://", 0), 0u);
    EXPECT_TRUE(s.instagram.empty());
    EXPECT_TRUE(s.youtube.empty());
    for (const std::string& link : s.otherGames) EXPECT_TRUE(link.empty());
    EXPECT_EQ(s.ad("rewardedAndroid"), "Rewarded_Android");
    EXPECT_EQ(s.ad("androidGameId"), "");
}

// A rejected value costs one warning and leaves the rest of the file in effect. Of the eight games
// listed, the 3 is dropped for its type and the eighth for lack of a slot; the empty strings are
// accepted silently.
TEST(GameSettings, BadValuesAreLoggedAndLeaveTheirDefaults) {
    LogCapture log;
    const GameSettings s = GameSettings::Parse(
        nlohmann::json::parse(R"({"instagram": 5, "youtube": "https://v.example/c",
            "otherGames": ["https://a.example", 3, "", "", "", "", "", "https://extra.example"],
            "ads": {"bannerAndroid": true, "gameId": "42"}})"),
        "test");
    EXPECT_TRUE(s.instagram.empty());
    EXPECT_EQ(s.youtube, "https://v.example/c");
    EXPECT_EQ(s.otherGames[0], "https://a.example");
    EXPECT_TRUE(s.otherGames[1].empty());
    EXPECT_EQ(s.ad("bannerAndroid"), "");
    EXPECT_EQ(s.ad("gameId"), "42");
    // The key is absent here, which gives the default without a warning.
    EXPECT_EQ(s.storePagePrefix, "market://details?id=");
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);  // instagram, one game, the extra game, banner
}

TEST(GameSettings, MissingOrBrokenFileGivesDefaults) {
    const testing::TempFolder dir;
    // The temporary stream is closed at the end of this statement, so the truncated JSON is on
    // disk before LoadFile reads it.
    std::ofstream(dir / "broken.json") << "{\"youtube\": ";
    LogCapture log;
    EXPECT_EQ(GameSettings::LoadFile(dir / "broken.json").storePagePrefix, "market://details?id=");
    EXPECT_TRUE(GameSettings::LoadFile(dir / "absent.json").youtube.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace lintas
