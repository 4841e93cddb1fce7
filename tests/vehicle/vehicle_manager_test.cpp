// VehicleManager's route flags raised by trigger volumes and its default view settings.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {

// Puts a kinematic bus at the origin and three trigger boxes, 6 m wide, at x = 50, 100 and 150.
// They are far enough apart for the bus to touch one at a time, and each is tagged and named
// alike. The step at the end of SetUp lets physics see the bus outside all of them first.
class VehicleFlags : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* bus = world.CreateGameObject("Bus");
        auto* body = bus->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        bus->AddComponent<BoxCollider>()->SetSize({2.f, 2.f, 8.f});
        manager = bus->AddComponent<VehicleManager>();
        for (const char* tag : {"Finish", "Laut", "SpawnPoint"}) {
            GameObject* volume = world.CreateGameObject(tag);
            volume->SetTag(tag);
            volume->transform().SetPosition(Where(tag));
            auto* box = volume->AddComponent<BoxCollider>();
            box->SetSize({6.f, 6.f, 6.f});
            box->SetIsTrigger(true);
        }
        Step();
    }
    // Any tag other than the first two lands at 150, which here is the spawn point.
    static Vector3 Where(const std::string& tag) {
        return {tag == "Finish" ? 50.f : tag == "Laut" ? 100.f : 150.f, 0.f, 0.f};
    }
    // Jumps straight to the place and runs one step, which is enough for the trigger to be
    // reported there. Nothing between the two places is crossed.
    void MoveTo(Vector3 at) {
        manager->transform().SetPosition(at);
        Step();
    }
    void Step() { world.Step(0.02f); }

    World world;
    PhysicsSystem physics{world};
    VehicleManager* manager = nullptr;
};

// The flag latches: leaving the volume does not lower it, and a second entry finds it raised and
// leaves it so.
TEST_F(VehicleFlags, FinishStaysRaisedAfterLeavingAndEnteringAgain) {
    EXPECT_FALSE(manager->Finish);
    MoveTo(Where("Finish"));
    EXPECT_TRUE(manager->Finish);
    EXPECT_FALSE(manager->Laut);
    MoveTo({0.f, 0.f, 0.f});
    EXPECT_TRUE(manager->Finish);
    MoveTo(Where("Finish"));
    EXPECT_TRUE(manager->Finish);
}

// The spawn point comes first, while both flags are still down, so a volume with another tag is
// shown to raise neither.
TEST_F(VehicleFlags, SeaRaisesLautAndOtherVolumesRaiseNothing) {
    MoveTo(Where("SpawnPoint"));
    EXPECT_FALSE(manager->Finish);
    EXPECT_FALSE(manager->Laut);
    MoveTo(Where("Laut"));
    EXPECT_TRUE(manager->Laut);
    EXPECT_FALSE(manager->Finish);
}

// Needs no body, controller or physics system: the values are read straight after the component is
// added, before any step.
TEST(VehicleManagerView, DefaultsToTenMetresBackAndThreeAndAHalfUp) {
    World world;
    auto* manager = world.CreateGameObject("Bus")->AddComponent<VehicleManager>();
    EXPECT_FLOAT_EQ(manager->viewDistance, 10.f);
    EXPECT_FLOAT_EQ(manager->viewHeight, 3.5f);
    EXPECT_FALSE(manager->driverView);
}

}  // namespace
}  // namespace lintas
