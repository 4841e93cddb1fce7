// Pools: labels and their warnings, pre-building one clone per frame, handing out and taking
// back, exhausted pools, and what a returned traffic vehicle loses.
#include "traffic/recycler_manager.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "traffic/car_ai_controller.h"
#include "traffic/move_path.h"
#include "traffic/pooled.h"

namespace lintas {
namespace {

// Counts the hook calls on one clone, so that a test can tell one return from two. The counts live
// in the component itself, so each clone has its own.
class CountingHooks final : public Component, public IPooled {
public:
    void OnSpawn() override { ++spawns; }
    void OnRecycle() override { ++recycles; }
    int spawns = 0, recycles = 0;
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        template_ = GameObject::Create("Mobil");
        template_->AddComponent<CountingHooks>();
        // The template is switched off, so a clone that a test finds active was switched on by
        // being handed out.
        template_->SetActive(false);
    }
    RecycleBin Bin(const char* label, int max, int preallocate = 0) const {
        RecycleBin bin;
        bin.label = label;
        bin.MaxItems = max;
        bin.Template = template_;
        bin.PreAllocateCount = preallocate;
        return bin;
    }
    RecyclerManager& Registry(std::vector<RecycleBin> pools) {
        GameObject* holder = GameObject::Create("Traffic");
        // The holder is switched off before the component goes on. Added to an active object, the
        // registry would wake with no pools in its list.
        holder->SetActive(false);
        auto* registry = holder->AddComponent<RecyclerManager>();
        registry->Pools = std::move(pools);
        holder->SetActive(true);  // awake with its pools set, as a scene load does
        return *registry;
    }
    World world_;
    GameObject* template_ = nullptr;
};

TEST_F(PoolTest, LabelsMatchWithoutCaseAndTheFirstOfADuplicateWins) {
    LogCapture log;
    RecyclerManager& registry = Registry({Bin("Car1", 2), Bin("car1", 2), Bin("", 2)});
    EXPECT_TRUE(log.Contains("[RecyclerManager] Duplicated label detected (car1). Please provide "
                             "diferent label names in your pools, duplicated pool will be ignored."));
    EXPECT_TRUE(log.Contains("[RecyclerManager] Empty label detected, please specify a label for your Pools"));
    // This third spelling equals neither entry exactly, so the lookup has to ignore case too. Id 0
    // is the index of the first entry, the one kept of the two.
    GameObject* car = RecyclerManager::Spawn("CAR1", {1, 2, 3}, Quaternion::identity());
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(registry.IdinstanceToPoolid(car->instanceId()), 0);
    EXPECT_EQ(RecyclerManager::Spawn("Car7", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Contains("Trying to get a Pool with label: 'Car7' That doesn't exists!"));
}

TEST_F(PoolTest, PreBuildsOneClonePerFrameUpToTheMaximum) {
    // The first pool asks for 5 but may hold 3, so it stops at 3. The second may hold 10 but asks
    // for 2, so it stops at 2. Together that makes the 5 idle clones checked below.
    RecyclerManager& registry = Registry({Bin("Car1", 3, 5), Bin("Car2", 10, 2)});
    std::vector<int> counts;
    for (int frame = 0; frame < 6; ++frame) {
        // Read before the step, so the first sample of 1 shows that one clone exists before any
        // frame has run.
        counts.push_back(registry.Pools[0].ObjectCount());
        world_.Step();
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(registry.Pools[1].ObjectCount(), 2);
    EXPECT_EQ(registry.IdleCount(), 5);
    for (const Ref<GameObject>& idle : registry.Pools[0].PooledObjects) EXPECT_FALSE(idle->activeSelf());
}

TEST_F(PoolTest, HandsOutOnDemandUntilExhaustedAndTakesBackOnce) {
    RecyclerManager& registry = Registry({Bin("Car1", 3)});
    std::vector<GameObject*> out;
    for (int i = 0; i < 4; ++i) out.push_back(RecyclerManager::Spawn("Car1", {5, 0, 0}, Quaternion::identity()));
    ASSERT_NE(out[0], nullptr);
    EXPECT_TRUE(out[0]->activeSelf());
    EXPECT_EQ(out[0]->transform().position(), Vector3(5, 0, 0));
    EXPECT_EQ(out[0]->GetComponent<CountingHooks>()->spawns, 1);
    EXPECT_NE(out[2], nullptr);
    EXPECT_EQ(out[3], nullptr) << "a pool of three never makes a fourth";
    EXPECT_EQ(registry.OutCount(), 3);

    // Taken as a baseline instead of assuming zero, so the check below holds just this: two
    // returns in a row add one call.
    const int before = out[1]->GetComponent<CountingHooks>()->recycles;
    ObjectPoolingExtentions::Recycle(out[1]);
    ObjectPoolingExtentions::Recycle(out[1]);
    EXPECT_EQ(out[1]->GetComponent<CountingHooks>()->recycles, before + 1) << "a second return is ignored";
    EXPECT_FALSE(out[1]->activeSelf());
    EXPECT_EQ(out[1]->transform().position(), Vector3::zero());
    EXPECT_TRUE(ObjectPoolingExtentions::IsOnPool(out[1]));
    // Three were made and two are still out, so only the returned clone can serve this request.
    EXPECT_EQ(RecyclerManager::Spawn("Car1", {}, Quaternion::identity()), out[1]) << "last returned, first out";

    GameObject* stranger = GameObject::Create("Asing");
    ObjectPoolingExtentions::Recycle(stranger);
    EXPECT_TRUE(stranger->activeSelf()) << "objects no pool made are left alone";
    EXPECT_FALSE(ObjectPoolingExtentions::IsOnPool(stranger));
}

TEST_F(PoolTest, DisabledPoolsAndMissingTemplatesGiveNothing) {
    RecycleBin none = Bin("Car2", 3);
    none.Template.Reset();
    Registry({Bin("Car1", 0), none});
    // Capturing starts after the registry has woken, so the empty log speaks for the two requests
    // alone: a known label with nothing to give returns null without a message.
    LogCapture log;
    EXPECT_EQ(RecyclerManager::Spawn("Car1", {}, Quaternion::identity()), nullptr);
    EXPECT_EQ(RecyclerManager::Spawn("Car2", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PoolTest, AReturnedVehicleLosesItsLaneCursorAndDriver) {
    // A pool of one forces the second request to hand out the same object.
    Registry({Bin("Car1", 1)});
    GameObject* car = RecyclerManager::Spawn("Car1", {}, Quaternion::identity());
    // Both components are added after the hand-out and are not on the template, so the return has
    // to strip them or the next trip would start with the old ones.
    car->AddComponent<MovePath>();
    car->AddComponent<CarAIController>();
    ObjectPoolingExtentions::Recycle(car);
    GameObject* again = RecyclerManager::Spawn("Car1", {}, Quaternion::identity());
    ASSERT_EQ(again, car);
    EXPECT_EQ(LiveComponent<MovePath>(*again), nullptr) << "even within the frame it was returned";
    EXPECT_EQ(LiveComponent<CarAIController>(*again), nullptr);
    // The plain lookup is checked only after a step, because a removed component can still be
    // found on the object until the frame ends. LiveComponent above has to see past that.
    world_.Step();
    EXPECT_EQ(again->GetComponent<MovePath>(), nullptr);
    EXPECT_EQ(again->GetComponent<CarAIController>(), nullptr);
}

TEST_F(PoolTest, WithoutARegistryEveryAccessSaysSo) {
    LogCapture log;
    EXPECT_EQ(RecyclerManager::Spawn("Car1", {}, Quaternion::identity()), nullptr);
    EXPECT_TRUE(log.Contains("No RecyclerManager instance found in the scene"));
}

}  // namespace
}  // namespace lintas
