// Trip set-up: route defaults, the city table, markers and vehicle placement, the first
// terrain load behind the loading screen, anchor collection and bad "CarID".
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/virtual_input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/notice.h"
#include "platform/ui/text.h"
#include "trip/game_manager.h"
#include "vehicle/pintu.h"
#include "trip_fixture.h"

namespace lintas::trip_test {
namespace {

using SetupTest = TripTest;

// The tests store a route and a vehicle number in the preferences, start the trip, and check what
// the controller made of them: names, anchors, markers and the first terrain. The search for a
// root covers the loaded scenes in turn and takes the first match, since copies may join a scene
// other than the one expected. Timing matters throughout: StartTrip runs one frame, so placement
// is checked right after it, while the terrain load begins about one second into the trip and ends
// with the loading screen hidden. Anchor lists are complete only from then on.
GameObject* RootNamed(const std::string& name) {
    for (Scene* scene : World::Current().scenes())
        if (GameObject* root = scene->FindRoot(name)) return root;
    return nullptr;
}

// No route keys exist in the fresh store, so both names read here were written back by the trip
// itself.
TEST_F(SetupTest, EmptyRouteStartsAtJakartaOnItsTerrainWithTheFinishAtBandung) {
    StartTrip();
    EXPECT_EQ(PlayerPrefs::GetString("KotaAsal"), "Jakarta");
    EXPECT_EQ(PlayerPrefs::GetString("KotaTujuan"), "Bandung");
    EXPECT_EQ(gm().Rute->text(), "Jakarta - Bandung");

    ASSERT_TRUE(gm().player);
    EXPECT_EQ(gm().player->name(), "FixtureBus(Clone)");
    EXPECT_EQ(gm().player->scene()->name(), "Play");
    // Exact equality holds only because this is read straight after the start, before further
    // frames let physics move the vehicle.
    EXPECT_EQ(gm().player->transform().position(), gm().Jakarta->transform().position());
    GameObject* finish = RootNamed("FinishMarker(Clone)");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->transform().position(), gm().Bandung->transform().position());
    ASSERT_NE(RootNamed("StartMarker(Clone)"), nullptr);
    EXPECT_EQ(gm().Spawnpoint.get(), gm().Bandung.get());

    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    EXPECT_TRUE(IsLoaded("Terrain2"));
    EXPECT_FLOAT_EQ(gm().loadingBar->fillAmount(), 0.f);
}

// Starting from another loaded scene shows that the copies end up in "Play" and not in the scene
// being left, where they would go away with it.
TEST_F(SetupTest, FromTheMenuTheCopiesJoinTheDrivingSceneAndComeAlive) {
    SceneManager::LoadScene("Menu");
    world.Step();
    StartTrip();
    world.Step();
    ASSERT_TRUE(gm().player);
    EXPECT_EQ(gm().player->scene()->name(), "Play");
    EXPECT_EQ(RootNamed("FinishMarker(Clone)")->scene()->name(), "Play");
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));  // the vehicle input is enabled
    // Only "Play" is left: the menu has been replaced, and the first terrain is not asked for
    // until about a second in.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SetupTest, FirstTerrainLoadStartsOneSecondInAndCollectsTheAnchors) {
    StartTrip();
    RunFor(0.95f);
    // An invalid operation means that no load has been asked for yet, which is different from one
    // that is not done.
    EXPECT_FALSE(gm().async.IsValid());
    EXPECT_TRUE(gm().CanvasLoading->activeSelf());
    // Frame by frame: the load cannot finish before the frame begin after the one it starts in.
    for (int frame = 0; frame < 6 && !gm().async.IsValid(); ++frame) world.Step();
    ASSERT_TRUE(gm().async.IsValid());
    EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kCoveredSliceBudget) << "behind the screen";

    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kDefaultSliceBudget);
    ASSERT_TRUE(gm().TeleportParent);
    ASSERT_TRUE(gm().CinematicParent);
    // The order is part of the check: among equally near anchors the search keeps the earlier one,
    // so a reordered list could change where a teleport lands.
    std::vector<std::string> names;
    for (const auto& t : gm().teleportPositions) names.push_back(t->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Pos1", "Pos1a", "Pos2"}));
}

TEST_F(SetupTest, OriginsPickTheirAnchorAndFirstTerrain) {
    struct Case {
        const char* origin;
        const char* destination;
        const char* anchor;   // where the vehicle starts
        const char* terrain;  // the first terrain asked for
        const char* finishAnchor;
    };
    // The last row is a city the table does not know: the vehicle starts at Jakarta on Terrain2
    // and the finish stands at Bandung, yet the route text still shows the stored "Bogor - Bogor".
    const Case cases[] = {
        {"Yogyakarta", "Solo", "Yogyakarta", "Terrain13", "Solo"},
        {"Solo", "Malang", "Solo", "Terrain13", "Malang"},
        {"Semarang", "Banyuwangi", "Semarang", "Terrain5", "Banyuwangi"},
        {"Bandung", "Jakarta", "Bandung", "Terrain11", "Jakarta"},
        {"Bogor", "Bogor", "Jakarta", "Terrain2", "Bandung"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        PlayerPrefs::SetString("KotaAsal", c.origin);
        PlayerPrefs::SetString("KotaTujuan", c.destination);
        // Made anew for each row and before the start, so it holds this trip's messages and a
        // failure from an earlier row is not found again.
        LogCapture log;
        StartTrip();
        // Looked up after the start, because each row loads the scene again and the earlier row's
        // anchors are gone.
        GameObject* anchor = GameObject::Find(std::string("Kota/") + c.anchor);
        GameObject* finishAnchor = GameObject::Find(std::string("Kota/") + c.finishAnchor);
        EXPECT_EQ(gm().player->transform().position(), anchor->transform().position());
        EXPECT_EQ(gm().player->transform().rotation(), anchor->transform().rotation());
        EXPECT_EQ(RootNamed("FinishMarker(Clone)")->transform().position(),
                  finishAnchor->transform().position());
        EXPECT_EQ(gm().Rute->text(), std::string(c.origin) + " - " + c.destination);
        // A row whose terrain failed leaves a notice behind, which would otherwise count against
        // the next row.
        Notice::Clear();
        // Either ending stops the wait: back in the menu after a failed load, or the loading
        // screen hidden after a good one.
        RunUntil([&] { return IsLoaded("Menu") || !gm().CanvasLoading->activeSelf(); });
        // The fixture world carries only some of the first terrains: a trip whose first
        // terrain fails to load ends back in the menu with a notice, never on no ground.
        const bool failed =
            Logged(log, std::string("Scene \"") + c.terrain + "\" failed to load");
        EXPECT_EQ(IsLoaded(c.terrain), !failed) << c.terrain;
        EXPECT_EQ(IsLoaded("Menu"), failed) << c.terrain;
        EXPECT_EQ(Notice::Current(0.0).empty(), !failed) << c.terrain;
    }
}

TEST_F(SetupTest, AnAlreadyLoadedTerrainIsNotLoadedAgain) {
    StartTrip();
    AsyncOperation own = SceneManager::LoadSceneAsync("Terrain2", LoadSceneMode::Additive);
    RunUntil([&] { return own.isDone(); });
    // Guards the test's premise: the terrain has to be in before the trip's own load is due at
    // about 1 s, or the checks below would prove nothing.
    ASSERT_LT(Time::time(), 1.f);
    RunFor(1.1f);
    EXPECT_FALSE(gm().async.IsValid());
    EXPECT_FALSE(gm().CanvasLoading->activeSelf());
    EXPECT_EQ(gm().teleportPositions.size(), 3u);
    // The driving scene and one terrain; a second copy of Terrain2 would make it 3.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

// One number past the end of the list and one below zero, since both sides of the range must fall
// back.
TEST_F(SetupTest, CarIdOutsideTheListFallsBackToTheFirstVehicleWithAWarning) {
    for (int id : {7, -1}) {
        PlayerPrefs::SetInt("CarID", id);
        LogCapture log;
        StartTrip();
        ASSERT_TRUE(gm().player);
        EXPECT_EQ(gm().player->name(), "FixtureBus(Clone)");
        int carWarnings = 0;
        // The start may log other warnings, so only those beginning with "CarID" are counted; each
        // match adds 1, and a repeated warning would fail the check.
        for (const LogLine& line : log.lines())
            carWarnings += line.level == LogLevel::Warning && line.text.starts_with("CarID");
        EXPECT_EQ(carWarnings, 1);
    }
}

// The single frame run by StartTrip must be enough to fill these references, as no further step is
// taken before they are read.
TEST_F(SetupTest, FirstFrameFetchesTheVehicleAndItsFittings) {
    StartTrip();
    ASSERT_TRUE(gm().m_vehicle);
    ASSERT_TRUE(gm().vehicleManager);
    ASSERT_TRUE(gm().spawnManager);
    EXPECT_TRUE(gm().kapalManager);
    EXPECT_TRUE(gm().penumpangManager);
    EXPECT_FALSE(gm().pickupManager);  // the fixture bus carries no cargo sensor
    EXPECT_EQ(gm().target.get(), &gm().player->transform());
    EXPECT_EQ(gm().LampuNyalaDepan.get(), gm().vehicleManager->LampuNyalaDepan.get());
    ASSERT_TRUE(gm().pintu);  // the vehicle's own door controller
    EXPECT_EQ(gm().pintu.get(), gm().player->GetComponent<Pintu>());
    EXPECT_EQ(gm().pintu->Rotasi_Pintu_Kiri, Quaternion::Euler(0.f, 10.f, 0.f));
    EXPECT_FALSE(gm().pintu->PintuAtas);
    EXPECT_EQ(gm().originalColor, (Color{0.4f, 0.4f, 0.4f, 1.f}));
}

TEST_F(SetupTest, TheFadesOfTheStartOverlapAndTheLaterOneWins) {
    StartTrip();
    RunFor(0.5f);
    // After 0.5 s of a 2 s fade the alpha is 1 - 0.5 / 2 = 0.75; the tolerance of 0.02 allows for
    // 0.04 s of frame timing.
    EXPECT_NEAR(gm().screenFade->color().a, 0.75f, 0.02f);  // 2 s from opaque
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    // The second fade-out starts from opaque when the terrain is in.
    EXPECT_GT(gm().screenFade->color().a, 0.95f);
    // A tenth of a second longer than the fade. The check accepts values below zero, so a last
    // step that overshoots still passes.
    RunFor(2.1f);
    EXPECT_LE(gm().screenFade->color().a, 0.f);
}

}  // namespace
}  // namespace lintas::trip_test
