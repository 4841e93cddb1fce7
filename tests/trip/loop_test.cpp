// The trip loop and HUD: settings tables, money label, parking, hiding the controls, the map,
// the finish credited once, and the sea returning to the menu exactly once, 3 s later.
#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "profile/keuangan.h"
#include "trip/game_manager.h"
#include "trip_fixture.h"

namespace lintas::trip_test {
namespace {

using LoopTest = TripTest;

TEST_F(LoopTest, SteeringLayoutFollowsTheStoredSetting) {
    StartTrip();
    struct Case {
        const char* setir;
        bool wheel, buttons;
    };
    // An empty setting acts like Kiri, and Kiri and Kanan both use the wheel. Tilt hides both
    // layouts. Setang, a value of no known layout, leaves both as they were.
    const Case cases[] = {{"", true, false},       {"Kiri", true, false},  {"Kanan", true, false},
                          {"Tombol", false, true}, {"Tilt", false, false}, {"Setang", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setir);
        // Both layouts are shown first, so a hidden one can only come from the call under test and
        // not from the case before.
        gm().KontrolSetirKiri->SetActive(true);
        gm().KontrolTombol->SetActive(true);
        PlayerPrefs::SetString("Setir", c.setir);
        gm().PilihKemudi();
        EXPECT_EQ(gm().KontrolSetirKiri->activeSelf(), c.wheel);
        EXPECT_EQ(gm().KontrolTombol->activeSelf(), c.buttons);
    }
}

TEST_F(LoopTest, GraphicsAndTrafficFollowTheirSettings) {
    StartTrip();
    // Read before any setting is stored, so these are the defaults that the trip's start itself
    // applied.
    EXPECT_EQ(QualityLevel(), 2);                   // absent: medium preset
    EXPECT_TRUE(gm().TrafficMedium->activeSelf());  // absent: medium traffic
    struct Case {
        const char* value;
        int quality;          // -1: unchanged
        const char* traffic;  // the set shown, or none
    };
    // One word serves both settings. An empty string counts as Medium, while an unknown word
    // changes nothing: the quality stays as it was and no traffic set is shown.
    const Case cases[] = {{"Low", 0, "TrafficLow"},
                          {"Medium", 2, "TrafficMedium"},
                          {"High", 3, "TrafficHight"},
                          {"", 2, "TrafficMedium"},
                          {"Ultra", -1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // No preset in the table maps to level 1, so finding 1 afterwards proves the level was
        // left alone. For the same reason the traffic sets are all hidden before the call.
        SetQualityLevel(1);
        for (auto* set : {&gm().TrafficLow, &gm().TrafficMedium, &gm().TrafficHight})
            (*set)->SetActive(false);
        PlayerPrefs::SetString("Graphic", c.value);
        PlayerPrefs::SetString("Traffic", c.value);
        gm().PilihGraphic();
        gm().PilihTraffic();
        EXPECT_EQ(QualityLevel(), c.quality < 0 ? 1 : c.quality);
        for (auto* set : {&gm().TrafficLow, &gm().TrafficMedium, &gm().TrafficHight})
            EXPECT_EQ((*set)->activeSelf(), c.traffic && (*set)->name() == c.traffic);
    }
}

TEST_F(LoopTest, MoneyLabelFollowsTheStoredBalanceWithinAFrame) {
    StartTrip();
    // The balance is changed behind the controller's back, with no call to refresh the label. One
    // step must be enough for the label to pick it up and group the digits.
    PlayerPrefs::SetInt("Currency", 1234567);
    world.Step();
    EXPECT_EQ(gm().Uang->text(), "1,234,567");
}

TEST_F(LoopTest, ParkingForcesTheHandBrakeUntilPressedAgain) {
    StartTrip();
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    // The flag and the icon change within the press, but the hand brake is written to the vehicle
    // in a frame, so a step is needed before it is read.
    gm().ToggleParking();
    EXPECT_TRUE(gm().RemStatus);
    EXPECT_EQ(gm().IndParkir->color(), gm().redColor);
    world.Step();
    EXPECT_FLOAT_EQ(gm().m_vehicle->handbrakeInput, 1.f);

    gm().ToggleParking();
    EXPECT_FALSE(gm().RemStatus);
    // Releasing the brake must not leave the vehicle in reverse.
    EXPECT_FALSE(gm().ReverseGear);
    EXPECT_EQ(gm().IndParkir->color(), gm().originalColor);
    RunFor(0.1f);  // the vehicle input writes the released hand brake at its next step
    EXPECT_FLOAT_EQ(gm().m_vehicle->handbrakeInput, 0.f);
}

TEST_F(LoopTest, HidingTheControlsOnlyFadesThemAndTogglesTheMinimap) {
    StartTrip();
    CanvasGroup& group = *gm().PanelSembunyi;
    gm().SembunyiKontrol();
    EXPECT_FLOAT_EQ(group.alpha(), 0.f);
    EXPECT_FALSE(gm().Minimap->activeSelf());
    // The group turns invisible through alpha alone and still takes touches, so its buttons keep
    // working while hidden.
    EXPECT_TRUE(group.blocksRaycasts);
    EXPECT_TRUE(group.interactable);
    gm().SembunyiKontrol();
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
    EXPECT_TRUE(gm().Minimap->activeSelf());
}

TEST_F(LoopTest, MapHidesTheControlsAndClosingBringsThemBack) {
    StartTrip();
    gm().TampilMap();
    EXPECT_TRUE(gm().PanelMap->activeSelf());
    EXPECT_FALSE(gm().PanelKontrol->activeSelf());
    EXPECT_FALSE(gm().PanelTopMenu->activeSelf());
    gm().TutupMap();
    EXPECT_FALSE(gm().PanelMap->activeSelf());
    EXPECT_TRUE(gm().PanelKontrol->activeSelf());
    EXPECT_TRUE(gm().PanelTopMenu->activeSelf());
}

TEST_F(LoopTest, ReachingTheFinishShowsThePanelAndCreditsTheFareOnce) {
    // The balance is stored before the trip starts so that the sum is known: 5000 plus a fare of
    // 300 gives 5300.
    PlayerPrefs::SetInt("Currency", 5000);
    StartTrip();
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    // The vehicle is put slightly above the finish point rather than in the ground, and the finish
    // has one second to notice it.
    PlaceVehicle(gm().Bandung->transform().position() + Vector3(0.f, 0.3f, 0.f));
    RunUntil([&] { return gm().PanelFinish->activeSelf(); }, 1.f);
    EXPECT_FALSE(gm().PanelKontrol->activeSelf());
    EXPECT_FALSE(gm().PanelTopMenu->activeSelf());
    // The panel can show before the money is booked, so the balance is given a moment longer.
    RunFor(0.1f);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5300);
    EXPECT_EQ(GameObject::Find("HUD/PanelFinish/Money")->GetComponent<Text>()->text(), "300");

    // Leaving and entering again changes nothing, and the trip waits for the panel's button.
    PlaceVehicle({0.f, 0.5f, 100.f});
    RunFor(0.5f);
    PlaceVehicle(gm().Bandung->transform().position() + Vector3(0.f, 0.3f, 0.f));
    // Five seconds is well beyond the 3 s after which the sea ends a trip, so an automatic return
    // to the menu would show here. The finish stays reached although the vehicle left it in
    // between.
    RunFor(5.f);
    EXPECT_TRUE(gm().vehicleManager->Finish);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), 5300);
    EXPECT_TRUE(IsLoaded("Play"));
}

TEST_F(LoopTest, FallingIntoTheSeaFailsAndReturnsToTheMenuOnceThreeSecondsLater) {
    StartTrip();
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    RunFor(2.5f);
    // Taken just before the fall, because a failed trip must leave the balance exactly as it was.
    int currency = PlayerPrefs::GetInt("Currency");
    PlaceVehicle({60.f, -3.f, 100.f});
    RunUntil([&] { return gm().Laut; }, 1.f);
    // The clock starts when the flag is first seen, so the times below count from the fall and not
    // from the moment the vehicle was moved.
    float seen = Time::time();
    EXPECT_TRUE(gm().PanelFailed->activeSelf());
    EXPECT_FALSE(gm().PanelKontrol->activeSelf());
    EXPECT_FALSE(gm().spawnManager->loadingScene);  // a sea volume is no streaming trigger

    // One fade to black of 2 s, not one restarted every frame.
    RunUntil([&] { return Time::time() - seen >= 1.f; });
    // After 1 s of a 2 s fade alpha is 0.5. A fade begun again each frame would still be near 0.
    // The tolerance of 0.03 allows about 0.06 s of timing error.
    EXPECT_NEAR(gm().screenFade->color().a, 0.5f, 0.03f);
    RunUntil([&] { return Time::time() - seen >= 2.9f; });
    // At 2.9 s the trip scene is still loaded, and the menu must follow within the next 0.3 s,
    // which brackets the 3 s delay from both sides.
    EXPECT_TRUE(IsLoaded("Play"));
    RunUntil([&] { return IsLoaded("Menu"); }, 0.3f);
    // A further second gives a repeated load time to appear, either as another scene or as extra
    // root objects in the menu.
    RunFor(1.f);
    std::vector<SceneHandle> scenes = SceneManager::loadedScenes();
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneByName("Menu").get()->rootCount(), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), currency);
}

}  // namespace
}  // namespace lintas::trip_test
