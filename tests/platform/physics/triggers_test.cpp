// Trigger volumes through the scene: entered / occupied / left sequences on both objects,
// overlapping volumes, volumes that move with their parent and objects switched off inside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_scene.h"

namespace lintas {
namespace {

using physics_test::PhysicsScene;
using physics_test::TriggerLog;
using ::testing::ElementsAre;

// Each test gets a fresh scene, so no object or log carries over. A test builds its objects, hangs
// a TriggerLog on those it listens to, steps the scene and checks the events by order or by count.
class Triggers : public ::testing::Test, public PhysicsScene {};

TEST_F(Triggers, EnterStayExitReachBothObjectsWithTheOtherTag) {
    GameObject* volume = Box("Finish", {0, 0, 0}, {4, 4, 4}, true);
    volume->SetTag("Finish");
    GameObject* bus = FloatingBody("Bus", {-10, 0, 0}, {2, 2, 2});
    bus->SetTag("Player");
    auto* volumeLog = volume->AddComponent<TriggerLog>();
    auto* busLog = bus->AddComponent<TriggerLog>();

    Step(2);
    EXPECT_TRUE(busLog->events.empty()) << "far away: nothing";
    bus->transform().SetPosition({0, 0, 0});
    // The step that first finds the overlap gives Enter and each later one gives Stay, so three
    // steps give one Enter and two Stays. Each log names the other object.
    Step(3);
    EXPECT_THAT(busLog->Take(), ElementsAre("Enter Finish", "Stay Finish", "Stay Finish"));
    EXPECT_THAT(volumeLog->Take(), ElementsAre("Enter Bus", "Stay Bus", "Stay Bus"));
    EXPECT_EQ(busLog->tags.front(), "Finish");
    EXPECT_EQ(volumeLog->tags.front(), "Player");

    bus->transform().SetPosition({10, 0, 0});
    Step(2);
    EXPECT_THAT(busLog->Take(), ElementsAre("Exit Finish"));
    EXPECT_THAT(volumeLog->Take(), ElementsAre("Exit Bus"));
}

TEST_F(Triggers, BoundingBoxOverlapAloneIsNotAnEntry) {
    // A volume turned 45 degrees: its box reaches the body, the volume itself does not.
    GameObject* volume = Box("Diamond", {0, 0, 0}, {2, 2, 2}, true);
    volume->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    auto* log = volume->AddComponent<TriggerLog>();
    // The turned volume covers |x| + |z| up to 1.41. The car's nearest corner is (1.0, 1.0), which
    // sums to 2.0, yet it is inside the volume's bounding box, which reaches 1.41 on both axes.
    FloatingBody("Car", {1.2f, 0, 1.2f}, {0.4f, 0.4f, 0.4f});
    Step(3);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(Triggers, TwoOverlappingVolumesEachReportInTheSameStep) {
    GameObject* ramp = Box("Ramp", {0, 0, 0}, {4, 4, 4}, true);
    GameObject* deck = Box("Deck", {1, 0, 0}, {4, 4, 4}, true);
    ramp->AddComponent<TriggerLog>();
    deck->AddComponent<TriggerLog>();
    GameObject* bus = FloatingBody("Bus", {0.5f, 0, 0}, {1, 1, 1});
    auto* log = bus->AddComponent<TriggerLog>();
    Step(1);
    // Counted and not compared as a list, so the test does not depend on which volume reports
    // first.
    EXPECT_EQ(log->Count("Enter Ramp"), 1);
    EXPECT_EQ(log->Count("Enter Deck"), 1);
    Step(1);
    EXPECT_EQ(log->Count("Stay Ramp"), 1);
    EXPECT_EQ(log->Count("Stay Deck"), 1);
    EXPECT_EQ(ramp->GetComponent<TriggerLog>()->Count("Enter Bus"), 1) << "once, not per volume";
}

TEST_F(Triggers, VolumeRidingItsParentKeepsReportingWithoutLeaving) {
    GameObject* ferry = world.CreateGameObject("Ferry");
    GameObject* deck = Box("Deck", {0, 0, 0}, {6, 2, 6}, true, &ferry->transform());
    deck->SetTag("Kapal");
    GameObject* bus = FloatingBody("Bus", {0, 0, 0}, {2, 1, 2});
    bus->transform().SetParent(&ferry->transform(), true);
    auto* log = bus->AddComponent<TriggerLog>();
    // Gives the one Enter before the ferry moves. The 50 moves that follow give 50 Stays, and 50 *
    // 0.4 is the 20 that the bus must be carried.
    Step(1);
    for (int i = 0; i < 50; ++i) {
        ferry->transform().Translate({0, 0, 0.4f});
        Step(1);
    }
    EXPECT_EQ(log->Count("Enter Deck"), 1);
    EXPECT_EQ(log->Count("Stay Deck"), 50);
    EXPECT_EQ(log->Count("Exit Deck"), 0);
    EXPECT_NEAR(bus->transform().position().z, 20.f, 1e-3f) << "carried along";
    (void)deck;
}

TEST_F(Triggers, VolumeSweptOverARestingBodyByItsParentEntersAndLeaves) {
    GameObject* train = world.CreateGameObject("Train");
    train->transform().SetPosition({-10, 0, 0});
    Box("Sensor", {-10, 0, 0}, {2, 2, 2}, true, &train->transform());
    GameObject* crate = FloatingBody("Crate", {0, 0, 0}, {1, 1, 1});
    auto* log = crate->AddComponent<TriggerLog>();
    // The sensor goes from x -10 to 10 in moves of 0.2. It overlaps the crate while their centres
    // are less than 1.5 apart, about 15 moves, so asking for more than 5 Stays leaves room.
    for (int i = 0; i < 100; ++i) {
        train->transform().Translate({0.2f, 0, 0});
        Step();
    }
    EXPECT_EQ(log->Count("Enter Sensor"), 1);
    EXPECT_GT(log->Count("Stay Sensor"), 5);
    EXPECT_EQ(log->Count("Exit Sensor"), 1);
    EXPECT_EQ(log->events.back(), "Exit Sensor");
}

TEST_F(Triggers, SwitchingOffInsideLeavesAndSwitchingOnEntersAgain) {
    GameObject* stop = Box("Stop", {0, 0, 0}, {4, 4, 4}, true);
    auto* stopLog = stop->AddComponent<TriggerLog>();
    GameObject* bus = FloatingBody("Bus", {0, 0, 0}, {1, 1, 1});
    Step(2);
    stopLog->Take();

    bus->SetActive(false);
    // No step runs between the switch and this check, so the Exit has to come from within
    // SetActive. The Enter further down, in contrast, is looked for after a step.
    EXPECT_THAT(stopLog->Take(), ElementsAre("Exit Bus")) << "told at once";
    Step(2);
    EXPECT_TRUE(stopLog->events.empty());
    bus->SetActive(true);
    Step(1);
    EXPECT_THAT(stopLog->Take(), ElementsAre("Enter Bus"));

    // The volume itself switched off tells the body it left.
    auto* busLog = bus->AddComponent<TriggerLog>();
    Step(1);
    // The log was added with the bus already inside; what it heard so far is dropped, so the Exit
    // stands alone.
    busLog->Take();
    stop->SetActive(false);
    EXPECT_THAT(busLog->Take(), ElementsAre("Exit Stop"));
}

TEST_F(Triggers, BodyAsleepInsideKeepsReportingUntilWokenAndMovedOut) {
    Box("Floor", {0, -0.5f, 0}, {50, 1, 50});
    GameObject* zone = Box("Zone", {0, 1, 0}, {6, 2, 6}, true);
    auto* log = zone->AddComponent<TriggerLog>();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    auto* rb = crate->AddComponent<Rigidbody>();
    Step(300);
    ASSERT_TRUE(rb->IsSleeping());
    log->Take();
    // The physics leaves a sleeping body where it is, so ten Stays here show that reporting does
    // not depend on movement.
    Step(10);
    EXPECT_EQ(log->Count("Stay Crate"), 10);
    // Setting a velocity has to wake the crate. It must travel 3.5, half the zone plus half its
    // own width, to be out.
    rb->SetVelocity({20, 0, 0});
    Step(30);
    EXPECT_EQ(log->Count("Exit Crate"), 1);
}

TEST_F(Triggers, DestroyedInsideLeavesOnceAndIsForgotten) {
    GameObject* stop = Box("Stop", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = stop->AddComponent<TriggerLog>();
    GameObject* bus = FloatingBody("Bus", {0, 0, 0}, {1, 1, 1});
    Step(2);
    log->Take();
    Object::Destroy(bus);
    Step(3);
    // It lives to the end of the frame it was destroyed in, then leaves.
    EXPECT_THAT(log->Take(), ElementsAre("Stay Bus", "Exit Bus"));
    // Takes the volume away after its visitor. No expectation follows; the steps just have to run.
    Object::Destroy(stop);
    Step(2);
}

TEST_F(Triggers, StaticGeometryAndVolumesNeedABodyToReport) {
    GameObject* volume = Box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    auto* log = volume->AddComponent<TriggerLog>();
    // This wall and the second volume both overlap the zone, but neither has a Rigidbody, so no
    // event is due.
    Box("Wall", {0, 0, 0}, {1, 1, 1});
    Box("OtherZone", {0.5f, 0, 0}, {1, 1, 1}, true);
    Step(2);
    EXPECT_TRUE(log->events.empty());
}

TEST_F(Triggers, ChildColliderOfABodyReportsToTheBodyObjectToo) {
    Box("Laut", {0, -5, 0}, {20, 2, 20}, true)->SetTag("Laut");
    GameObject* bus = world.CreateGameObject("Bus");
    auto* rb = bus->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    // The collider sits on this child, while the Rigidbody and the log are on the parent, which
    // has to hear the event.
    Box("Body", {0, 0, 0}, {2, 2, 2}, false, &bus->transform());
    auto* log = bus->AddComponent<TriggerLog>();
    Step(1);
    // The volume spans y -6 to -4. The bus is kinematic and without gravity, so this move is what
    // takes it in.
    bus->transform().SetPosition({0, -5, 0});
    Step(1);
    EXPECT_THAT(log->Take(), ElementsAre("Enter Laut"));
    EXPECT_EQ(log->tags.back(), "Laut");
}

}  // namespace
}  // namespace lintas
