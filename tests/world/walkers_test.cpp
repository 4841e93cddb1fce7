// Walkers and animals: the animation follows the mover, special actions hold until the
// animator rests, each passenger pays its fare once, idle animals change every 3 to 5 s, and
// the ticket gate beeps for pedestrians only.
#include "world/walkers.h"

#include <gtest/gtest.h>

#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "profile/wallet_fixture.h"
#include "support/recording_audio.h"
#include "world/ezlink.h"
#include "world/idle_animals.h"
#include "world/world_types.h"

namespace lintas {
namespace {

// Both keys hold the zero position, so a clip lasts one second and moves nothing. The sit test
// counts on that length.
AnimationState Clip(const char* name, bool loop, const char* next = "") {
    AnimationState s;
    s.name = name;
    s.loop = loop;
    s.next = next;
    AnimationTrack body;
    body.position = {{0.f, Vector3::zero()}, {1.f, Vector3::zero()}};
    s.tracks = {body};
    return s;
}

class WalkersTest : public testing::FreshProfile {
protected:
    static void SetUpTestSuite() { RegisterWorldTypes(TypeRegistry::Global()); }

    // A passenger at rest on a two-point path, its mover not yet started.
    PenumpangMover* Passenger() {
        // The points get their parent and their Waypoint before the WaypointsHolder joins the
        // path, so the holder finds them in place. The figure likewise gets its Animator, mover
        // and AudioSource before the PenumpangMover. The walker's waypointMover is not assigned
        // here, yet the tests use it after a step, so the walker has to find the mover on its own
        // object.
        GameObject* path = GameObject::Create("Jalur");
        for (float z : {0.f, 20.f}) {
            GameObject* p = GameObject::Create("P");
            p->transform().SetParent(&path->transform());
            p->transform().SetPosition({0.f, 0.f, z});
            p->AddComponent<Waypoint>();
        }
        GameObject* figure = GameObject::Create("Penumpang");
        figure->AddComponent<Animator>()->states = {Clip("idle", true), Clip("walk", true), Clip("run", true),
                                                     Clip("sit", false, "idle")};
        auto* mover = figure->AddComponent<WaypointMover>();
        mover->waypointsHolder = path->AddComponent<WaypointsHolder>();
        mover->SetEnabled(false);
        figure->AddComponent<AudioSource>();
        auto* walker = figure->AddComponent<PenumpangMover>();
        walker->sound = AudioClip::Create("koin", std::vector<float>(441, 0.1f), 1, 44100);
        return walker;
    }
    static const std::string& State(const Component& c) { return c.GetComponent<Animator>()->currentState(); }

    // The order matters: members are built from the top down and destroyed from the bottom up. The
    // physics needs the world, and the recorder inside the audio engine writes into played_, so
    // both have to outlive what refers to them.
    World world_;
    PhysicsSystem physics_{world_};
    std::vector<std::string> played_;
    AudioEngine audio_{std::make_unique<testing::RecordingAudio>(played_)};
};

TEST_F(WalkersTest, AnimationFollowsTheMoverAndASitHoldsUntilTheAnimatorRests) {
    PenumpangMover* walker = Passenger();
    world_.Step();
    EXPECT_EQ(State(*walker), "idle");
    walker->waypointMover->SetEnabled(true);
    // Two frames leave room for the mover to start in one and for the walker to answer in the
    // next, whichever is updated first.
    world_.Step();
    world_.Step();
    EXPECT_EQ(State(*walker), "walk");
    walker->Sit();
    world_.Step();
    // Sitting does not halt the mover. With inMove still true the walk animation would win, so it
    // is the special action that holds "sit".
    EXPECT_TRUE(walker->waypointMover->inMove);
    EXPECT_EQ(State(*walker), "sit");
    EXPECT_TRUE(walker->inSpecialAction);
    // "sit" plays for a second, then its animator goes on to "idle" by itself.
    world_.RunFor(1.2f);
    // The 1.2 s outlast the one-second clip by 0.2 s, enough for "idle" to begin and the flag to
    // clear.
    EXPECT_FALSE(walker->inSpecialAction);
    // The mover is still under way on its 20 unit path, so the first frame after the action brings
    // "walk" back.
    world_.Step();
    EXPECT_EQ(State(*walker), "walk");
}

TEST_F(WalkersTest, EachPassengerPaysFiveOnceWhateverItsEventsDo) {
    Keuangan::LoadCurrency();
    // The balance is read after loading, and the later checks are relative to it, so the test does
    // not depend on what a new profile starts with.
    const int start = Keuangan::currency;
    PenumpangMover* first = Passenger();
    PenumpangMover* second = Passenger();
    world_.Step();
    first->PlaySound();
    first->PlaySound();  // an animation event replayed
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), start + 5);
    // The record of having paid belongs to the walker, not to the class: the second passenger adds
    // its own 5 and the total becomes start + 10.
    second->PlaySound();
    EXPECT_EQ(PlayerPrefs::GetInt("Currency"), start + 10);
    // Three calls give three sounds though only two fares were paid: a replayed event skips the
    // payment, not the coin sound.
    EXPECT_EQ(played_, (std::vector<std::string>{"koin", "koin", "koin"}));
}

TEST_F(WalkersTest, IdleAnimalsChangeTheirAnimationEveryThreeToFiveSeconds) {
    GameObject* goat = GameObject::Create("Kambing");
    auto* anim = goat->AddComponent<Animator>();
    anim->states = {Clip("eat", true), Clip("look", true), Clip("walk", true)};
    auto* controller = goat->AddComponent<GoatController>();
    controller->animNames = {"eat", "look", "walk"};
    world_.Step();
    EXPECT_FALSE(anim->currentState().empty());
    // The first step may already have taken a frame off the timer, so a pick of exactly 3 s can
    // read about 2.983 here.
    EXPECT_GE(controller->timer, 3.f - 1.f / 60.f);
    EXPECT_LE(controller->timer, 5.f);
    // The next pick comes when the timer has fallen below 0, one frame after it runs out.
    const float hold = controller->timer;
    int frames = 0;
    // The cap of 400 frames is about 6.7 s, beyond the longest hold of 5 s, so a controller that
    // never picks again fails the check below and does not hang the test.
    while (controller->timer < hold + 1.f && controller->timer >= -0.1f && frames < 400) {
        const float before = controller->timer;
        world_.Step();
        ++frames;
        // The timer only counts down between picks, so a rise means a new pick. The frame that
        // made it is already counted.
        if (controller->timer > before) break;
    }
    // With a hold of 4 s the expected count is 242 frames, and anything from about 240 to 244
    // passes.
    EXPECT_NEAR(frames / 60.f, hold + 2.f / 60.f, 2.f / 60.f);
}

TEST_F(WalkersTest, TheTicketGateBeepsForPedestriansOnly) {
    GameObject* gate = GameObject::Create("Gerbang");
    auto* volume = gate->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    auto* beeper = gate->AddComponent<ezlink>();
    beeper->source = gate->AddComponent<AudioSource>();
    beeper->sound = AudioClip::Create("tit", std::vector<float>(4410, 0.1f), 1, 44100);
    GameObject* cow = GameObject::Create("Sapi");
    auto* cowBody = cow->AddComponent<BoxCollider>();
    // The handler is called directly with no world step, so this covers the tag check alone. The
    // next test goes through the physics.
    beeper->OnTriggerEnter(*cowBody);
    EXPECT_TRUE(played_.empty());
    cow->SetTag("People");
    beeper->OnTriggerEnter(*cowBody);
    EXPECT_EQ(played_, std::vector<std::string>{"tit"});
}

TEST_F(WalkersTest, APedestriansVolumeWalkingThroughTheGateIsHeard) {
    GameObject* gate = GameObject::Create("Gerbang");
    auto* volume = gate->AddComponent<BoxCollider>();
    volume->SetIsTrigger(true);
    auto* beeper = gate->AddComponent<ezlink>();
    beeper->source = gate->AddComponent<AudioSource>();
    beeper->sound = AudioClip::Create("tit", std::vector<float>(4410, 0.1f), 1, 44100);
    GameObject* walker = GameObject::Create("Orang");
    walker->SetTag("People");
    walker->transform().SetPosition({0.f, 0.f, -3.f});
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);  // as the generated pedestrians carry
    walker->AddComponent<BoxCollider>()->SetIsTrigger(true);
    for (int i = 0; i < 60; ++i) {
        // The walker goes from z = -3 to 2.9 in steps of 0.1, passing the gate at the origin. It
        // overlaps the gate for several frames, yet one beep is expected, since only the entry
        // counts.
        walker->transform().SetPosition({0.f, 0.f, -3.f + 0.1f * static_cast<float>(i)});
        world_.Step();
    }
    EXPECT_EQ(played_, std::vector<std::string>{"tit"});
}

}  // namespace
}  // namespace lintas
