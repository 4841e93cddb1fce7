// Passenger and cargo stop sensors: what a stop provides, other volumes clearing the flag,
// leaving the stop, and a stop built without what it should provide.
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "trip/penumpang_manager.h"
#include "trip/pickup_manager.h"

namespace lintas {
namespace {

// Calls the trigger callbacks of a passenger sensor and a cargo sensor on one bus by hand and
// checks what each records. Stop attaches the marker first and what the stop provides after it,
// because the sensors take Barang from the child after the marker. A stay in a volume with the
// sensor's own tag sets the flag and the references; one in a volume with another tag clears the
// flag but keeps Tanda, and an untagged one leaves the flag alone. Leaving the stop's own volume
// clears the flag as well.
class StopSensorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* bus = GameObject::Create("Bus");
        penumpang_ = bus->AddComponent<PenumpangManager>();
        pickup_ = bus->AddComponent<PickupManager>();
        // Its tag belongs to neither sensor, and it stands in a group of its own, apart from the
        // stops.
        other_ = Marker(*GameObject::Create("Streaming"), "SpawnPoint");
    }
    // A stop group: child 0 the marker, then `provided` children (child 1 is what it provides).
    static BoxCollider* Stop(const char* tag, GameObject** group,
                             std::vector<GameObject*> provided) {
        *group = GameObject::Create("Halte");
        // Attached before the provided objects so that it becomes child 0. The group is handed
        // back even when nothing is provided.
        BoxCollider* marker = Marker(**group, tag);
        for (GameObject* p : provided) p->transform().SetParent(&(*group)->transform());
        return marker;
    }
    static BoxCollider* Marker(GameObject& group, const char* tag) {
        GameObject* marker = GameObject::Create("Tanda");
        marker->SetTag(tag);
        marker->transform().SetParent(&group.transform());
        auto* box = marker->AddComponent<BoxCollider>();
        // A trigger, as the volumes in the scenes are; the tests pass it to the callbacks
        // themselves, so the bus never has to move.
        box->SetIsTrigger(true);
        return box;
    }

    World world_;
    // Built on world_, so it has to stay below it.
    PhysicsSystem physics_{world_};
    PenumpangManager* penumpang_ = nullptr;
    PickupManager* pickup_ = nullptr;
    BoxCollider* other_ = nullptr;
};

TEST_F(StopSensorsTest, PassengerStopRecordsTheGroupAndItsPassengersInOrder) {
    GameObject* crowd = GameObject::Create("Rombongan");
    std::vector<GameObject*> people;
    for (const char* name : {"Penumpang0", "Penumpang1", "Penumpang2"}) {
        people.push_back(GameObject::Create(name));
        // The order of attachment is the order expected in daftarPenumpang, which the loop below
        // compares index by index.
        people.back()->transform().SetParent(&crowd->transform());
    }
    GameObject* group = nullptr;
    BoxCollider* marker = Stop("Penumpang", &group, {crowd});

    penumpang_->OnTriggerStay(*marker);
    EXPECT_TRUE(penumpang_->Penumpang);
    EXPECT_EQ(penumpang_->Parent.get(), group);
    EXPECT_EQ(penumpang_->Tanda.get(), &marker->gameObject());
    EXPECT_EQ(penumpang_->Barang.get(), crowd);
    // Fatal, because the loop indexes the list by the size of people and would read past the end
    // of a shorter one.
    ASSERT_EQ(penumpang_->daftarPenumpang.size(), 3u);
    for (std::size_t i = 0; i < people.size(); ++i)
        EXPECT_EQ(penumpang_->daftarPenumpang[i].get(), people[i]);

    penumpang_->OnTriggerStay(*marker);  // every step makes the list anew
    // Still 3 and not 6: a second stay replaces the entries where appending would double them.
    EXPECT_EQ(penumpang_->daftarPenumpang.size(), 3u);
    penumpang_->OnTriggerExit(*marker);
    EXPECT_FALSE(penumpang_->Penumpang);
}

TEST_F(StopSensorsTest, CargoPointRecordsItsCargo) {
    GameObject* crate = GameObject::Create("Barang");
    GameObject* group = nullptr;
    BoxCollider* marker = Stop("Pickup", &group, {crate});
    pickup_->OnTriggerStay(*marker);
    EXPECT_TRUE(pickup_->Pickup);
    EXPECT_EQ(pickup_->Parent.get(), group);
    EXPECT_EQ(pickup_->Tanda.get(), &marker->gameObject());
    EXPECT_EQ(pickup_->Barang.get(), crate);
    pickup_->OnTriggerExit(*other_);
    EXPECT_TRUE(pickup_->Pickup);  // only its own volume's exit clears it
    pickup_->OnTriggerExit(*marker);
    EXPECT_FALSE(pickup_->Pickup);
}

TEST_F(StopSensorsTest, AnyOtherOccupiedVolumeClearsTheFlagButKeepsTheStop) {
    GameObject* group = nullptr;
    BoxCollider* passengers = Stop("Penumpang", &group, {GameObject::Create("Rombongan")});
    // Reuses group, which then points to the cargo stop; only the two colliders are needed from
    // here on.
    BoxCollider* cargo = Stop("Pickup", &group, {GameObject::Create("Barang")});
    penumpang_->OnTriggerStay(*passengers);
    pickup_->OnTriggerStay(*cargo);
    penumpang_->OnTriggerStay(*other_);
    pickup_->OnTriggerStay(*other_);
    EXPECT_FALSE(penumpang_->Penumpang);
    EXPECT_FALSE(pickup_->Pickup);
    // Tanda still names the last stop after the flag is cleared, so the flag alone tells whether
    // the bus is at one now.
    EXPECT_EQ(penumpang_->Tanda.get(), &passengers->gameObject());
    EXPECT_EQ(pickup_->Tanda.get(), &cargo->gameObject());
}

// A city's sound volume (no tag) spans the city's stops: standing in both, the stop is sensed.
TEST_F(StopSensorsTest, AnUntaggedVolumeAroundTheStopLeavesItSensed) {
    GameObject* group = nullptr;
    BoxCollider* passengers = Stop("Penumpang", &group, {GameObject::Create("Rombongan")});
    BoxCollider* cargo = Stop("Pickup", &group, {GameObject::Create("Barang")});
    // Built just like other_ except for the tag, so the tag alone accounts for the different
    // outcome.
    BoxCollider* city = Marker(*GameObject::Create("Jakarta"), "Untagged");
    penumpang_->OnTriggerStay(*passengers);
    pickup_->OnTriggerStay(*cargo);
    // Sent after the stop's own volume, since a later call is what would clear the flag.
    penumpang_->OnTriggerStay(*city);
    pickup_->OnTriggerStay(*city);
    EXPECT_TRUE(penumpang_->Penumpang);
    EXPECT_TRUE(pickup_->Pickup);
}

TEST_F(StopSensorsTest, StopWithoutWhatItProvidesGivesNothing) {
    GameObject* group = nullptr;
    // With an empty list the marker is the group's only child, so there is nothing after it to
    // take as Barang.
    BoxCollider* passengers = Stop("Penumpang", &group, {});
    // Puts in an old entry first, so the empty list below shows that the stay clears it and not
    // merely that nothing was added.
    penumpang_->daftarPenumpang.emplace_back(GameObject::Create("Lama"));
    penumpang_->OnTriggerStay(*passengers);
    // The flag is set even though nothing was provided, so code that reads Barang has to check it
    // separately.
    EXPECT_TRUE(penumpang_->Penumpang);
    EXPECT_FALSE(penumpang_->Barang);
    EXPECT_TRUE(penumpang_->daftarPenumpang.empty());
    BoxCollider* cargo = Stop("Pickup", &group, {});
    pickup_->OnTriggerStay(*cargo);
    EXPECT_FALSE(pickup_->Barang);
}

}  // namespace
}  // namespace lintas
