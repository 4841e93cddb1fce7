// Streaming along the route: the timing of one step (black within 1 s, loading screen at
// 2 s, load at 3 s), the vehicle on the placement point, the old terrain dropped, the teleport
// list rebuilt, and a trigger naming a terrain that cannot be loaded.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "trip/game_manager.h"
#include "trip_fixture.h"

namespace lintas::trip_test {
namespace {

class StreamingTest : public TripTest {
protected:
    void SetUp() override {
        TripTest::SetUp();
        StartTrip();
        RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
        RunFor(2.5f);  // the start's fades are over
    }

    // Puts the vehicle in a trigger and runs the frame in which the step starts.
    void EnterTrigger(Vector3 at) {
        PlaceVehicle(at);
        RunUntil([&] { return !gm().loadingSekali; }, 1.f);
        stepStart = Time::time();
    }
    float Since() const { return Time::time() - stepStart; }

    float stepStart = 0.f;
};

TEST_F(StreamingTest, OneStepFadesLoadsPlacesTheVehicleAndDropsTheOldTerrain) {
    EnterTrigger({0.f, 0.5f, 180.f});
    EXPECT_TRUE(gm().teleportPositions.empty());
    EXPECT_EQ(gm().nextScene, "Terrain3");
    EXPECT_EQ(gm().currentScene, "Terrain2");

    RunFor(1.f);
    EXPECT_GE(gm().screenFade->color().a, 1.f);
    RunUntil([&] { return Since() >= 1.95f; });
    EXPECT_FALSE(gm().CanvasLoading->activeSelf());
    RunUntil([&] { return Since() >= 2.f; });
    EXPECT_TRUE(gm().CanvasLoading->activeSelf());
    RunUntil([&] { return Since() >= 2.95f; });
    EXPECT_TRUE(gm().async.isDone());  // still the first terrain's load
    RunUntil([&] { return Since() >= 3.f; });
    EXPECT_FALSE(gm().async.isDone());

    RunUntil([&] { return gm().async.isDone(); });
    Transform& bus = gm().player->transform();
    EXPECT_NEAR(bus.position().z, 240.f, 0.05f);
    EXPECT_EQ(bus.rotation(), Quaternion::identity());
    RunFor(0.1f);
    EXPECT_FALSE(IsLoaded("Terrain2"));
    EXPECT_TRUE(IsLoaded("Terrain3"));

    // The new anchors come 2 s after the load, the loading screen goes with them.
    EXPECT_TRUE(gm().teleportPositions.empty());
    RunUntil([&] { return gm().loadingSekali; }, 3.f);
    ASSERT_EQ(gm().teleportPositions.size(), 1u);
    EXPECT_EQ(gm().teleportPositions[0]->gameObject().name(), "Pos3");
    EXPECT_EQ(gm().CinematicParent->GetChild(0)->gameObject().name(), "Cam3");
    EXPECT_FALSE(gm().CanvasLoading->activeSelf());
    EXPECT_FALSE(gm().spawnManager->loadingScene);
}

// Driven into the trigger at speed, the vehicle is still set down at a stand: put down at
// 55 km/h just before a bridge, it once bounced off the deck's edge into the river.
TEST_F(StreamingTest, TheVehicleIsSetDownAtAStand) {
    EnterTrigger({0.f, 0.5f, 180.f});
    Rigidbody* body = gm().player->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    RunUntil([&] { return Since() >= 3.f; });  // the load has begun
    RunUntil([&] {
        if (gm().async.isDone()) return true;
        body->SetVelocity({0.f, 0.f, 15.f});
        body->SetAngularVelocity({0.f, 1.f, 0.f});
        return false;
    });
    EXPECT_NEAR(gm().player->transform().position().z, 240.f, 0.5f);
    EXPECT_LT(body->velocity().magnitude(), 1.f);
    EXPECT_LT(body->angularVelocity().magnitude(), 0.1f);
}

TEST_F(StreamingTest, LeavingTheTriggerDuringAStepDoesNotStopIt) {
    EnterTrigger({0.f, 0.5f, 180.f});
    RunFor(0.5f);
    PlaceVehicle({0.f, 0.5f, 100.f});
    RunFor(0.1f);
    EXPECT_FALSE(gm().spawnManager->loadingScene);
    RunUntil([&] { return IsLoaded("Terrain3"); });
    EXPECT_NEAR(gm().player->transform().position().z, 240.f, 0.5f);
}

TEST_F(StreamingTest, ASecondTriggerDuringAStepOnlyMovesThePlacementPoint) {
    EnterTrigger({0.f, 0.5f, 180.f});
    RunFor(1.f);
    PlaceVehicle({-15.f, 0.5f, 60.f});  // the other trigger, while the first step runs
    RunFor(0.2f);
    EXPECT_EQ(gm().nextScene, "TerrainHilang");
    RunUntil([&] { return IsLoaded("Terrain3"); });
    // The step goes on with the names it started with, but places the vehicle at the
    // placement point copied last.
    EXPECT_NEAR(gm().player->transform().position().x, -15.f, 0.05f);
    EXPECT_NEAR(gm().player->transform().position().z, 70.f, 0.05f);
}

// Behind the black screen the builder gets the covered budget, and the default again once
// the load is over, whether it worked or not.
TEST_F(StreamingTest, TheLoadOfAStepGetsTheCoveredSliceBudgetUntilItIsOver) {
    // The trigger whose terrain is missing first: the other one leaves the first terrain.
    for (Vector3 trigger : {Vector3{-15.f, 0.5f, 60.f}, Vector3{0.f, 0.5f, 180.f}}) {
        SCOPED_TRACE(trigger.z);
        EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kDefaultSliceBudget);
        EnterTrigger(trigger);
        RunUntil([&] { return !gm().async.isDone(); }, 4.f);  // the frame it is asked for
        EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kCoveredSliceBudget);
        RunUntil([&] { return gm().loadingSekali; }, 8.f);
        EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kDefaultSliceBudget);
        PlaceVehicle({0.f, 0.5f, 100.f});  // out of the trigger
        RunFor(0.1f);
    }
}

TEST_F(StreamingTest, ATripThatEndsDuringALoadGivesTheBudgetBack) {
    EnterTrigger({0.f, 0.5f, 180.f});
    RunUntil([&] { return !gm().async.isDone(); }, 4.f);
    Object::Destroy(&gm().gameObject());
    world.Step();
    EXPECT_EQ(runtime.sliceBudget(), SceneRuntime::kDefaultSliceBudget);
}

TEST_F(StreamingTest, ATerrainThatCannotLoadLeavesTheTripWhereItWas) {
    LogCapture log;
    EnterTrigger({-15.f, 0.5f, 60.f});
    RunUntil([&] { return gm().loadingSekali; }, 8.f);
    EXPECT_TRUE(Logged(log, "Scene \"TerrainHilang\" failed to load"));
    EXPECT_TRUE(
        Logged(log, "Terrain \"TerrainHilang\" did not load; the trip goes on in \"Terrain2\""));
    EXPECT_FALSE(gm().CanvasLoading->activeSelf());
    EXPECT_TRUE(IsLoaded("Terrain2"));
    EXPECT_NEAR(gm().player->transform().position().z, 60.f, 1.f);

    // Still standing in that trigger: it is not tried again until the vehicle leaves it.
    RunFor(6.f);
    EXPECT_TRUE(gm().loadingSekali);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_LE(gm().screenFade->color().a, 0.f);
}

}  // namespace
}  // namespace lintas::trip_test
