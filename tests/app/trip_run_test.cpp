// The whole game through the automation console: the generated menu, the fixture world's
// driving scene and terrains, a fresh profile. One trip driven by the autopilot from the two
// map picks to the finish and back to the menu; one trip that ends in the sea.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "console_fixture.h"
#include "platform/core/log.h"
#include "platform/input/headless_input.h"

namespace lintas::testing {
namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;

constexpr int kStartingBalance = 10000000;

class TripRun : public ConsoleTest {
protected:
    void SetUp() override {
        ConsoleTest::SetUp();
        ASSERT_TRUE(
            std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Menu.scene.json"))
            << "the menu is generated content: build the 'content' target first";
        LoadStartScene();
        Ok(R"({"op":"frames","n":10})");
        ASSERT_EQ(Scenes(), std::vector<std::string>{"Menu"})
            << "the menu did not load: is the whole 'content' target built?";
    }

    int Currency() { return Ok(R"({"op":"prefs"})")["ints"].value("Currency", -1); }
    bool PlayerExists() { return !Ok(R"({"op":"find","tag":"Player"})")["objects"].empty(); }
    json GameManagerField(const std::string& field) {
        return Ok(json{
            {"op", "get"},
            {"path", "Play/GameManager"},
            {"component", "GameManager"},
            {"field",
             field}}.dump())["value"];
    }
    // From the menu's Play button to the first terrain in and the loading screen gone.
    void StartTripFromMenu(const std::string& playButton) {
        Ok(json{{"op", "click"}, {"path", playButton}}.dump());
        ASSERT_TRUE(RunUntil([&] { return PlayerExists() && !IsActive("CanvasLoading"); }, 15.0))
            << json(Scenes()).dump();
        EXPECT_THAT(Scenes(), ElementsAre("Play", "Terrain2"));
    }
};

TEST_F(TripRun, PicksDrivesThroughAStreamingStepToTheFinishAndBackToTheMenu) {
    EXPECT_EQ(Currency(), kStartingBalance);
    Ok(R"({"op":"click","path":"Menu/Canvas/CanvasHome/Map"})");
    Ok(R"({"op":"frames","n":2})");
    Ok(R"({"op":"click","path":"Menu/CityMap/Kota/Jakarta"})");
    Ok(R"({"op":"frames","n":2})");
    Ok(R"({"op":"click","path":"Menu/CityMap/Kota/Bandung"})");
    Ok(R"({"op":"frames","n":2})");
    json strings = Ok(R"({"op":"prefs"})")["strings"];
    EXPECT_EQ(strings["KotaAsal"], "Jakarta");
    EXPECT_EQ(strings["KotaTujuan"], "Bandung");

    StartTripFromMenu("Menu/Canvas/CanvasMap/Play");
    EXPECT_EQ(GameManagerField("Rute"), "Jakarta - Bandung");
    Ok(R"({"op":"autopilot","on":true})");

    // The streaming trigger swaps the first terrain for the next one on the way.
    ASSERT_TRUE(RunUntil(
        [&] {
            return Scenes() == std::vector<std::string>{"Play", "Terrain3"};
        },
        60.0, 0.5))
        << json(Scenes()).dump();
    ASSERT_TRUE(RunUntil([&] { return IsActive("PanelFinish"); }, 60.0, 0.5));
    EXPECT_FALSE(IsActive("PanelKontrol"));
    Ok(R"({"op":"seconds","s":0.2})");
    const int fare = std::stoi(
        Ok(R"({"op":"get","path":"Play/HUD/PanelFinish/Money","component":"Text","field":"text"})")
            ["value"]
                .get<std::string>());
    EXPECT_EQ(fare, 300);
    EXPECT_EQ(Currency(), kStartingBalance + fare);

    // The panel stays up and the fare is not paid again while the trip waits for the button.
    Ok(R"({"op":"seconds","s":5})");
    EXPECT_TRUE(IsActive("PanelFinish"));
    EXPECT_EQ(Currency(), kStartingBalance + fare);

    // The panel's button: fade, then the menu 3 s later.
    Ok(R"({"op":"call","path":"Play/GameManager","component":"GameManager","method":"KembaliKemenu"})");
    Ok(R"({"op":"seconds","s":2.8})");
    EXPECT_THAT(Scenes(), Contains("Play"));
    ASSERT_TRUE(RunUntil([&] { return Scenes() == std::vector<std::string>{"Menu"}; }, 0.5));
    EXPECT_EQ(Currency(), kStartingBalance + fare);
}

TEST_F(TripRun, FallIntoTheSeaShowsTheFailurePanelAndReturnsToTheMenuOnce) {
    StartTripFromMenu("Menu/Canvas/CanvasHome/Play");
    Ok(R"({"op":"seconds","s":2.5})");
    const int balance = Currency();
    Ok(R"json({"op":"set","path":"Play/FixtureBus(Clone)","component":"Transform","field":"position","value":[60,-3,100]})json");
    ASSERT_TRUE(RunUntil([&] { return IsActive("PanelFailed"); }, 1.0, 1.0 / 60.0));
    EXPECT_FALSE(IsActive("PanelKontrol"));

    // One fade to black of 2 s: half way after 1 s, not restarted every frame.
    Ok(R"({"op":"seconds","s":1})");
    EXPECT_NEAR(GameManagerField("screenFade")[3].get<double>(), 0.5, 0.05);
    Ok(R"({"op":"seconds","s":1.85})");
    EXPECT_THAT(Scenes(), Contains("Play"));
    ASSERT_TRUE(
        RunUntil([&] { return Scenes() == std::vector<std::string>{"Menu"}; }, 0.4, 1.0 / 60.0));
    // A second return would load a fresh menu over this one and lose the mark.
    Ok(R"({"op":"set","path":"Menu/Menu","component":"MenuManager","field":"Kucing","value":42})");
    Ok(R"({"op":"seconds","s":4})");
    EXPECT_EQ(Scenes(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(Ok(R"({"op":"get","path":"Menu/Menu","component":"MenuManager","field":"Kucing"})")
                  ["value"],
              42);
    EXPECT_EQ(Currency(), balance);
}

TEST_F(TripRun, TheKeyboardDrivesTheBus) {
    StartTripFromMenu("Menu/Canvas/CanvasHome/Play");
    Ok(R"({"op":"seconds","s":2.5})");
    auto along = [&] {
        return Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["position"][2].get<double>();
    };
    const double start = along();
    runtime_->headlessInput()->HoldKey(KeyCode::W);
    Ok(R"({"op":"seconds","s":3})");
    const double driven = along();
    EXPECT_GT(driven - start, 5.0);
    // Up lifted, down held: it brakes. The next second covers less road than the half
    // second before it did.
    runtime_->headlessInput()->ReleaseKey(KeyCode::W);
    runtime_->headlessInput()->HoldKey(KeyCode::S);
    Ok(R"({"op":"seconds","s":0.5})");
    const double braking = along();
    Ok(R"({"op":"seconds","s":1})");
    EXPECT_LT(along() - braking, braking - driven);
}

// The generated driving scene and map in place of the fixture world.
class GeneratedTripRun : public TripRun {
protected:
    bool WithFixtureWorld() const override { return false; }
};

// The tow button and the tow key (T): a vehicle lying on its side is set back on its wheels on the
// road, facing the route; one still rolling along is left to its driver.
TEST_F(GeneratedTripRun, TheTowButtonAndTheTowKeyPutAStandingVehicleBackOnTheRoad) {
    StartTripFromMenu("Menu/Canvas/CanvasHome/Play");
    Ok(R"({"op":"seconds","s":2})");
    const std::string bus = Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"];
    auto field = [&](const char* name) {
        return Ok(json{{"op", "get"}, {"path", bus}, {"component", "Transform"}, {"field", name}}
                      .dump())["value"];
    };
    const json start = field("position");
    Ok(json{{"op", "set"}, {"path", bus}, {"component", "Transform"}, {"field", "eulerAngles"},
            {"value", {0.f, 30.f, 90.f}}}.dump());
    Ok(R"({"op":"seconds","s":3})");
    ASSERT_GT(std::fabs(field("eulerAngles")[2].get<float>() - 180.f), 60.f) << "it lies on its side";
    Ok(R"({"op":"click","path":"Play/Canvas/PanelTopMenu/Derek"})");
    Ok(R"({"op":"frames","n":1})");
    Ok(R"({"op":"seconds","s":2})");
    const json upright = field("eulerAngles");
    auto tilt = [](float deg) { return std::fabs(std::remainder(deg, 360.f)); };
    EXPECT_LT(tilt(upright[0].get<float>()), 5.f);
    EXPECT_LT(tilt(upright[2].get<float>()), 5.f);
    const json at = field("position");
    EXPECT_LT(std::hypot(at[0].get<float>() - start[0].get<float>(),
                         at[2].get<float>() - start[2].get<float>()),
              15.f)
        << "on the road where it lay";

    Ok(R"({"op":"autopilot","on":true})");
    Ok(R"({"op":"seconds","s":6})");
    const json rolling = field("position");
    Ok(R"({"op":"key","key":"T"})");
    Ok(R"({"op":"frames","n":2})");
    const json after = field("position");
    EXPECT_GT(std::hypot(after[0].get<float>() - rolling[0].get<float>(),
                         after[2].get<float>() - rolling[2].get<float>()),
              0.1f)
        << "still driving on";
    EXPECT_LT(std::hypot(after[0].get<float>() - rolling[0].get<float>(),
                         after[2].get<float>() - rolling[2].get<float>()),
              3.f)
        << "not moved by the key while under way";
}

TEST_F(TripRun, MenuLinksGoToTheLogInAHeadlessRun) {
    Ok(R"({"op":"click","path":"Menu/Canvas/CanvasHome/About"})");
    Ok(R"({"op":"frames","n":1})");
    const std::uint64_t mark = Log::lastNumber();
    Ok(R"({"op":"click","path":"Menu/Canvas/CanvasAbout/Privacy"})");
    const json lines = Ok(json{{"op", "log"}, {"since", mark}}.dump())["lines"];
    EXPECT_THAT(lines.dump(),
                ::testing::HasSubstr("Link: https://lintas.example.org/privacy.html"));
}

}  // namespace
}  // namespace lintas::testing
