// Level crossings: barriers go down with the bell at the first volume and up at the second,
// in either direction of travel, and a stray volume before any crossing is harmless.
#include "world/ka_manager.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"

namespace lintas {
namespace {

// Calls a KAManager's trigger callbacks by hand with the two volumes of a small crossing and
// checks the barriers, bell and sensor. Entering the closing volume on the way forward looks the
// crossing up from the volume's parent, and the opening volume later acts on those references.
// Leaving a volume sets Maju, true after the closing one and false after the opening one, and Maju
// decides whether the next volume closes or opens. State and Down read the result. Swing builds
// the one-second, one-track clips the barriers play, and only the test that steps the world sees
// them move.
AnimationState Swing(const char* name, float fromDegrees, float toDegrees) {
    AnimationState s;
    s.name = name;
    AnimationTrack arm;
    arm.rotation = {{0.f, Quaternion::Euler(0, 0, fromDegrees)},
                    {1.f, Quaternion::Euler(0, 0, toDegrees)}};
    s.tracks = {arm};
    return s;
}

// A crossing laid out as the terrain scenes do: 0 closing volume, 1 and 2 the barriers (the
// first with the bell), 3 the traffic sensor, 4 the opening volume.
class CrossingTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* crossing = GameObject::Create("Perlintasan0");
        // The order in which children are attached fixes their indices; creating the sensor before
        // the barriers would shift all that follow.
        close_ = Volume(*crossing, "TandaTutup", "KAclose");
        for (GameObject** barrier : {&palang1_, &palang2_}) {
            *barrier = GameObject::Create("Palang");
            (*barrier)->transform().SetParent(&crossing->transform());
            (*barrier)->AddComponent<Animator>()->states = {Swing("KAclose", 80, 0),
                                                            Swing("KAopen", 0, 80)};
        }
        bell_ = palang1_->AddComponent<AudioSource>();
        bell_->loop = true;
        // At 44100 samples a second, 4410 samples last 0.1 s, so the loop flag is what keeps the
        // bell sounding.
        bell_->clip = AudioClip::Create("rail_bell", std::vector<float>(4410, 0.1f), 1, 44100);
        sensor_ = GameObject::Create("Sensor");
        sensor_->transform().SetParent(&crossing->transform());
        // Starts off to match the silent bell, so Down is false and consistent before any volume
        // is entered.
        sensor_->SetActive(false);
        open_ = Volume(*crossing, "TandaBuka", "KAopen");
        train_ = GameObject::Create("Kereta")->AddComponent<KAManager>();
    }
    // Tests hand the returned collider straight to the callbacks, so nothing has to move through
    // it.
    static BoxCollider* Volume(GameObject& crossing, const char* name, const char* tag) {
        GameObject* volume = GameObject::Create(name);
        volume->SetTag(tag);
        volume->transform().SetParent(&crossing.transform());
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        return box;
    }
    // Enters and leaves a volume, as driving through it.
    void PassThrough(BoxCollider& volume) {
        train_->OnTriggerEnter(volume);
        train_->OnTriggerExit(volume);
    }
    std::string State() const {
        const std::string& a = palang1_->GetComponent<Animator>()->currentState();
        // One name stands for both barriers, so they must agree. A mismatch fails the test without
        // stopping it, and the first barrier's state is still returned.
        EXPECT_EQ(a, palang2_->GetComponent<Animator>()->currentState());
        return a;
    }
    bool Down() const {
        // The sensor and the bell must switch together; after this check either one can answer for
        // both.
        EXPECT_EQ(sensor_->activeSelf(), bell_->isPlaying());
        return sensor_->activeSelf();
    }

    World world_;
    PhysicsSystem physics_{world_};
    AudioEngine audio_{std::make_unique<SilentBackend>()};
    BoxCollider* close_ = nullptr;
    BoxCollider* open_ = nullptr;
    GameObject* palang1_ = nullptr;
    GameObject* palang2_ = nullptr;
    GameObject* sensor_ = nullptr;
    AudioSource* bell_ = nullptr;
    KAManager* train_ = nullptr;
};

TEST_F(CrossingTest, ClosesAtTheFirstVolumeAndOpensAtTheSecond) {
    train_->OnTriggerEnter(*close_);
    // This single enter must fill every reference, since entering the opening volume does not look
    // the crossing up.
    EXPECT_EQ(train_->Parent.get(), &close_->transform().parent()->gameObject());
    EXPECT_EQ(train_->Tanda.get(), &close_->gameObject());
    EXPECT_EQ(train_->Palang1.get(), palang1_);
    EXPECT_EQ(train_->Palang2.get(), palang2_);
    EXPECT_EQ(train_->Sensor.get(), sensor_);
    EXPECT_EQ(train_->audioSource.get(), bell_);
    EXPECT_EQ(State(), "KAclose");
    EXPECT_TRUE(Down());
    train_->OnTriggerExit(*close_);
    EXPECT_TRUE(train_->Maju);

    train_->OnTriggerEnter(*open_);
    EXPECT_EQ(State(), "KAopen");
    EXPECT_FALSE(Down());
    train_->OnTriggerExit(*open_);
    EXPECT_FALSE(train_->Maju);
}

TEST_F(CrossingTest, ComingBackClosesAtTheOpeningVolumeAndOpensAtTheClosingOne) {
    PassThrough(*close_);
    PassThrough(*open_);
    // A full pass leaves Maju false, which swaps the roles of the two volumes for the way back.
    // The rest of the test means nothing without it.
    ASSERT_FALSE(train_->Maju);

    train_->OnTriggerEnter(*open_);
    EXPECT_EQ(State(), "KAclose");
    EXPECT_TRUE(Down());
    train_->OnTriggerExit(*open_);
    train_->OnTriggerEnter(*close_);
    EXPECT_EQ(State(), "KAopen");
    EXPECT_FALSE(Down());
    train_->OnTriggerExit(*close_);
    // Leaving by the closing volume sets Maju again, so the next forward pass starts by closing.
    EXPECT_TRUE(train_->Maju);
}

TEST_F(CrossingTest, BarriersSwingDownWhileClosed) {
    train_->OnTriggerEnter(*close_);
    // A step is 1/60 s, so 70 steps cover about 1.17 s, past the end of the one-second swing to 0
    // degrees.
    for (int i = 0; i < 70; ++i) world_.Step();
    EXPECT_TRUE(palang1_->transform().localRotation() == Quaternion::identity());
    EXPECT_TRUE(palang2_->transform().localRotation() == Quaternion::identity());
}

TEST_F(CrossingTest, VolumesBeforeAnyCrossingIsKnownDoNothing) {
    train_->Maju = false;
    train_->OnTriggerEnter(*open_);  // asks to close: nothing looked up yet
    // With Maju false this volume asks to open, so it does not look the crossing up either, and no
    // barrier plays a clip.
    train_->OnTriggerEnter(*close_);
    EXPECT_EQ(State(), "");
    EXPECT_FALSE(Down());
}

TEST_F(CrossingTest, ClosingVolumeWithoutACrossingAroundItIsHarmless) {
    // Never given a parent, so there is no crossing to find from this volume.
    GameObject* lone = GameObject::Create("Sendiri");
    lone->SetTag("KAclose");
    auto* box = lone->AddComponent<BoxCollider>();
    train_->OnTriggerEnter(*box);
    EXPECT_FALSE(train_->Parent);
    EXPECT_FALSE(train_->Palang1);
    // With no barriers recorded, the opening volume has nothing to move.
    train_->OnTriggerEnter(*open_);
    EXPECT_EQ(State(), "");
}

}  // namespace
}  // namespace lintas
