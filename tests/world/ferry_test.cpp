// The ferry: the vehicle's ferry sensor through ramp, obstacle and deck volumes, and the
// release of the vehicle at the far side.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "world/kapal_manager.h"
#include "world/kapal_walk.h"

namespace lintas {
namespace {

// A ferry as the terrain scenes build it: 0 the ramp's volume, 1 the ramp, 2 the deck volume,
// 3 the obstacle before the raised ramp.
class FerryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ferry_ = GameObject::Create("Kapal");
        // The ramp's volume must be attached first and the ramp second, because the sensor finds
        // the ramp by its place among the ferry's children.
        rampVolume_ = Volume("TandaPintu", "PintuKapal");
        ramp_ = GameObject::Create("Pintu");
        ramp_->transform().SetParent(&ferry_->transform());
        deck_ = Volume("Dek", "Kapal");
        obstacle_ = Volume("Hambatan", "Hambatan");
        GameObject* bus = GameObject::Create("Bus");
        // KapalWalk finds its player by this tag; the last test removes it to leave the ferry
        // without one.
        bus->SetTag("Player");
        sensor_ = bus->AddComponent<KapalManager>();
    }
    // Each call appends a child to the ferry, so volumes made later in a test come after the four
    // from SetUp and leave their indices alone.
    BoxCollider* Volume(const char* name, const char* tag) {
        GameObject* volume = GameObject::Create(name);
        volume->SetTag(tag);
        volume->transform().SetParent(&ferry_->transform());
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }

    // Declared before the physics system, which is built on it and must be destroyed first.
    World world_;
    PhysicsSystem physics_{world_};
    GameObject* ferry_ = nullptr;
    GameObject* ramp_ = nullptr;
    BoxCollider* rampVolume_ = nullptr;
    BoxCollider* deck_ = nullptr;
    BoxCollider* obstacle_ = nullptr;
    KapalManager* sensor_ = nullptr;
};

TEST_F(FerryTest, AtTheRampItRecordsTheRampAndOnBoardTheFerry) {
    sensor_->OnTriggerStay(*rampVolume_);
    EXPECT_TRUE(sensor_->KapalBuka);
    EXPECT_FALSE(sensor_->KapalMaju);
    EXPECT_EQ(sensor_->Parent.get(), ferry_);
    EXPECT_EQ(sensor_->Tanda.get(), &rampVolume_->gameObject());
    // What Barang refers to depends on the volume: the ramp when at the ramp, the ferry itself
    // when on the deck.
    EXPECT_EQ(sensor_->Barang.get(), ramp_);

    sensor_->OnTriggerStay(*deck_);
    EXPECT_TRUE(sensor_->KapalMaju);
    EXPECT_EQ(sensor_->Tanda.get(), &deck_->gameObject());
    EXPECT_EQ(sensor_->Barang.get(), ferry_);
}

TEST_F(FerryTest, ObstacleFlagFollowsTheVolumeReportedLast) {
    // Standing in both volumes gives one call for each, and the later call decides the flag. The
    // two orders are tried in turn: obstacle then ramp leaves it false, ramp then obstacle leaves
    // it true.
    sensor_->OnTriggerStay(*obstacle_);
    sensor_->OnTriggerStay(*rampVolume_);
    EXPECT_FALSE(sensor_->KapalTutup);
    sensor_->OnTriggerStay(*rampVolume_);
    sensor_->OnTriggerStay(*obstacle_);
    EXPECT_TRUE(sensor_->KapalTutup);
    // The town's sound volume (no tag) around the harbour reports nothing.
    sensor_->OnTriggerStay(*Volume("Suasana", "Untagged"));
    EXPECT_TRUE(sensor_->KapalTutup);
    // Leaving the obstacle clears the flag at once, with no need for another volume to report.
    sensor_->OnTriggerExit(*obstacle_);
    EXPECT_FALSE(sensor_->KapalTutup);
}

TEST_F(FerryTest, LeavingTheDeckClearsOnBoardWhileStillAtTheRamp) {
    sensor_->OnTriggerStay(*rampVolume_);
    sensor_->OnTriggerStay(*deck_);
    // Each exit clears only its own volume's flag, so KapalBuka lasts until the ramp's volume is
    // left too.
    sensor_->OnTriggerExit(*deck_);
    EXPECT_FALSE(sensor_->KapalMaju);
    EXPECT_TRUE(sensor_->KapalBuka);
    sensor_->OnTriggerExit(*rampVolume_);
    EXPECT_FALSE(sensor_->KapalBuka);
}

TEST_F(FerryTest, ReleaseLeavesTheVehicleWhereItStandsUnderPhysics) {
    auto* walk = ferry_->AddComponent<KapalWalk>();
    world_.Step();  // finds the player before its first frame
    GameObject& bus = sensor_->gameObject();
    ASSERT_EQ(walk->player.get(), &bus);
    auto* body = bus.AddComponent<Rigidbody>();
    // Kinematic while carried, so the check after the release shows that Hilang hands the body
    // back to physics.
    body->SetIsKinematic(true);
    // A ferry away from the origin tells a kept world position from a kept local one: (100, 0, 50)
    // plus (0, 3, 4) is (100, 3, 54), whereas keeping the local one would put the bus at (0, 3,
    // 4).
    ferry_->transform().SetPosition({100, 0, 50});
    bus.transform().SetParent(&ferry_->transform(), false);
    bus.transform().SetLocalPosition({0, 3, 4});

    walk->Hilang();
    EXPECT_EQ(bus.transform().parent(), nullptr);
    EXPECT_EQ(bus.transform().position(), Vector3(100, 3, 54));
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(FerryTest, ReleaseWithNoPlayerDoesNothing) {
    // Has to come before the first step, which is when the player is looked up.
    sensor_->gameObject().SetTag("Untagged");
    auto* walk = ferry_->AddComponent<KapalWalk>();
    world_.Step();
    EXPECT_FALSE(walk->player);
    // Passes by returning: with no player there is nothing to detach.
    walk->Hilang();
}

}  // namespace
}  // namespace lintas
