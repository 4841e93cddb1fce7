// Pooled effects: the puffs of a particle system grow, drift and die out; an effect plays
// when handed out and goes back to its pool by itself after its time-out, or never.
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "traffic/particle_system_recycler.h"
#include "traffic/recycler_manager.h"
#include "traffic/traffic_types.h"

namespace lintas {
namespace {

// Steps a World by hand to watch puffs appear and die, and pooled effects go out and come back.
// One test starts a particle system directly with Play; the other hands templates from Effect to a
// RecyclerManager and lets spawning start them. World time moves only through Seconds, so nothing
// ages between calls.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterTrafficTypes(TypeRegistry::Global());
    }
    // Counts each Step as a sixtieth of a second, so half a second is about 30 steps. Float
    // rounding can shift that by one, hence the margins in the timed checks.
    void Seconds(float s) {
        for (float t = 0; t < s; t += 1.f / 60.f) world_.Step();
    }
    GameObject* Effect(float timeOut) {
        GameObject* go = world_.CreateGameObject("Asap");
        // Switched off before the components are added, so the template itself does not run.
        go->SetActive(false);
        ParticleSystem* smoke = go->AddComponent<ParticleSystem>();
        smoke->burst = 5;
        smoke->lifetime = 1.f;
        go->AddComponent<ParticleSystemRecycler>()->TimeOut = timeOut;
        return go;
    }
    World world_;
};

TEST_F(EffectsTest, PuffsRiseGrowAndDieOut) {
    ParticleSystem* smoke = world_.CreateGameObject("Knalpot")->AddComponent<ParticleSystem>();
    smoke->burst = 4;
    smoke->emissionRate = 6.f;
    smoke->duration = 0.5f;
    smoke->lifetime = 1.f;
    smoke->rise = 1.f;
    smoke->startSize = 0.2f;
    smoke->endSize = 1.f;
    smoke->Play();
    EXPECT_EQ(smoke->particleCount(), 4);
    Seconds(0.5f);
    // 4 + 6 * 0.5 = 7, and none has yet reached its lifetime of one second.
    EXPECT_EQ(smoke->particleCount(), 7) << "the burst and half a second at six a second";
    EXPECT_FALSE(smoke->isPlaying());
    ASSERT_EQ(smoke->matrices().size(), 7u);
    EXPECT_GT(smoke->bounds().max().y, 0.05f) << "they rise";
    // The last puffs are born near 0.5 s and die near 1.5 s; this reaches 1.6 s.
    Seconds(1.1f);
    EXPECT_EQ(smoke->particleCount(), 0);
    EXPECT_TRUE(smoke->matrices().empty());
}

TEST_F(EffectsTest, AnEffectPlaysWhenHandedOutAndReturnsAfterItsTimeOut) {
    GameObject* holder = world_.CreateGameObject("Traffic");
    // Kept inactive until its pools are filled, then activated with the full list.
    holder->SetActive(false);
    auto* registry = holder->AddComponent<RecyclerManager>();
    for (auto [label, timeOut] : {std::pair{"Asap", 2.f}, std::pair{"Debu", 0.f}}) {
        RecycleBin bin;
        // Pools are told apart by this label; Effect names both template objects "Asap".
        bin.label = label;
        bin.MaxItems = 2;
        bin.Template = Effect(timeOut);
        registry->Pools.push_back(bin);
    }
    holder->SetActive(true);
    GameObject* smoke = RecyclerManager::Spawn("Asap", {}, Quaternion::identity());
    GameObject* dust = RecyclerManager::Spawn("Debu", {}, Quaternion::identity());
    ASSERT_TRUE(smoke && dust);
    EXPECT_TRUE(smoke->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(smoke->GetComponent<ParticleSystem>()->particleCount(), 5);
    Seconds(1.9f);
    EXPECT_TRUE(smoke->activeSelf());
    // Brings the total to 2.1 s, just past the time-out of 2 that 1.9 s had not reached.
    Seconds(0.2f);
    EXPECT_FALSE(smoke->activeSelf()) << "back two seconds after it was handed out";
    EXPECT_EQ(smoke->GetComponent<ParticleSystem>()->particleCount(), 0);
    Seconds(5.f);
    EXPECT_TRUE(dust->activeSelf()) << "no time-out: it stays out until something returns it";
    EXPECT_EQ(RecyclerManager::Spawn("Asap", {}, Quaternion::identity()), smoke) << "and goes out again";
}

}  // namespace
}  // namespace lintas
