// Animator: sampling between keys, Play and CrossFade, holding a pose while disabled, states
// that lead to the next one, the default state shown on waking, and figures that hold their
// pose while no camera draws them.
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"

namespace lintas {
namespace {

// Only x moves, in a straight line from 0 to the distance. Slide("Lengan", 1.f, 4.f) therefore
// puts x at 2 after half a second, which is the figure many tests below expect.
AnimationTrack Slide(std::string path, float seconds, float distance) {
    AnimationTrack t;
    t.path = std::move(path);
    t.position = {{0.f, {0, 0, 0}}, {seconds, {distance, 0, 0}}};
    return t;
}

// Speed and next keep their defaults; tests that need others set them on the state afterwards.
AnimationState State(std::string name, bool loop, std::vector<AnimationTrack> tracks) {
    AnimationState s;
    s.name = std::move(name);
    s.loop = loop;
    s.tracks = std::move(tracks);
    return s;
}

// ClipTime turns elapsed seconds into a time within the clip, and the track is sampled at that.
// Without looping it clamps: -1 gives 0 and 7 gives 2, the last key. With looping it wraps: 2.5 in
// a 2 s clip is 0.5, so x is 2.5, and 4 lands back on 0.
TEST(AnimationStateTest, SamplesHoldAtTheEndsAndWrapWhenLooping) {
    AnimationState s = State("Geser", false, {Slide("", 2.f, 10.f)});
    s.tracks[0].rotation = {{0.f, Quaternion::identity()}, {2.f, Quaternion::Euler(0, 90, 0)}};
    struct Case {
        bool loop;
        float elapsed;
        float x;
    };
    for (Case c : {Case{false, -1.f, 0.f}, Case{false, 0.5f, 2.5f}, Case{false, 2.f, 10.f},
                   Case{false, 7.f, 10.f}, Case{true, 2.5f, 2.5f}, Case{true, 4.f, 0.f}}) {
        s.loop = c.loop;
        const float t = s.ClipTime(c.elapsed);
        EXPECT_NEAR(s.tracks[0].SamplePosition(t)->x, c.x, 1e-4f)
            << "loop " << c.loop << " at " << c.elapsed;
    }
    EXPECT_TRUE(*s.tracks[0].SampleRotation(1.f) == Quaternion::Euler(0, 45, 0));
    EXPECT_FALSE(s.tracks[0].SampleScale(1.f).has_value());  // untouched, not reset
}

// An Animator on "Palang" with "Lengan" as its child. "Buka" moves the arm and ends, while "Putar"
// loops and moves the object itself, so a test can tell from which transform changed which state
// was playing.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        object_ = GameObject::Create("Palang");
        arm_ = GameObject::Create("Lengan");
        arm_->transform().SetParent(&object_->transform());
        animator_ = object_->AddComponent<Animator>();
        animator_->states = {State("Buka", false, {Slide("Lengan", 1.f, 4.f)}),
                             State("Putar", true, {Slide("", 1.f, 2.f)})};
    }
    // Local position, so moving the parent does not show up in it.
    float ArmX() const { return arm_->transform().localPosition().x; }
    // A step is 1/60 s, so 30 frames play half of a one-second state.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_.Step();
    }

    World world_;
    GameObject* object_ = nullptr;
    GameObject* arm_ = nullptr;
    Animator* animator_ = nullptr;
};

// 30 frames are 0.5 s, so the arm is at 2 of 4. Another 61 go well past the end, where both the
// pose and the normalized time must stop at their last value instead of running on.
TEST_F(AnimatorTest, PlayRunsAStateToItsEndAndHoldsIt) {
    EXPECT_EQ(animator_->currentState(), "");
    animator_->Play("Buka");
    Frames(30);
    EXPECT_EQ(animator_->currentState(), "Buka");
    EXPECT_NEAR(ArmX(), 2.f, 0.01f);
    EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 0.01f);
    Frames(61);
    EXPECT_FLOAT_EQ(ArmX(), 4.f);
    EXPECT_FLOAT_EQ(animator_->normalizedTime(), 1.f);
}

// If Play restarted the current state, the arm would never get further than its first frame or so;
// reaching 2 shows that all 30 frames counted.
TEST_F(AnimatorTest, PlayingTheCurrentStateAgainCarriesOn) {
    animator_->Play("Buka");
    for (int i = 0; i < 30; ++i) {
        animator_->Play("Buka");  // as a controller that asks every frame
        world_.Step();
    }
    EXPECT_NEAR(ArmX(), 2.f, 0.01f);
}

// Play and CrossFade both have to refuse the name before touching the running state. The capture
// starts ahead of them so that it sees their messages.
TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    animator_->Play("Buka");
    Frames(30);
    LogCapture log;
    animator_->Play("Tutup");
    animator_->CrossFade("Tutup", 0.5f);
    Frames(1);
    EXPECT_EQ(animator_->currentState(), "Buka");
    EXPECT_TRUE(log.Contains("Animator on 'Palang' has no state 'Tutup'"));
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndCarriesOnWhenEnabled) {
    animator_->Play("Putar");
    Frames(15);
    const float held = object_->transform().localPosition().x;
    animator_->SetEnabled(false);
    Frames(20);
    EXPECT_FLOAT_EQ(object_->transform().localPosition().x, held);
    animator_->SetEnabled(true);
    Frames(15);
    // 15 frames before the pause and 15 after make 0.5 s at 2 units a second, so x is 1. Had the
    // 20 disabled frames counted, it would be about 1.67.
    EXPECT_NEAR(object_->transform().localPosition().x, 1.f, 0.01f);  // 0.5 s played
}

// 75 frames are 1.25 cycles. The pose uses only the fraction, 0.25 of 2 units, while
// normalizedTime keeps the whole cycles too.
TEST_F(AnimatorTest, LoopingStateWrapsAndCountsCycles) {
    animator_->Play("Putar");
    Frames(75);
    EXPECT_NEAR(object_->transform().localPosition().x, 0.5f, 0.01f);
    EXPECT_NEAR(animator_->normalizedTime(), 1.25f, 0.01f);
}

TEST_F(AnimatorTest, CrossFadeBlendsFromThePoseShown) {
    animator_->states.push_back(State("Tutup", false, {Slide("Lengan", 1.f, -4.f)}));
    animator_->Play("Buka");
    // One frame more than the second needs, so that rounding in the summed steps cannot leave the
    // arm just short of 4.
    Frames(61);
    ASSERT_FLOAT_EQ(ArmX(), 4.f);
    // Halfway through a 1 s fade, "Tutup" is at 0.5 s (-2): halfway between 4 and -2.
    animator_->CrossFade("Tutup", 1.f);
    // The transition counts from the call itself, before any step has run.
    EXPECT_TRUE(animator_->isInTransition());
    Frames(30);
    EXPECT_NEAR(ArmX(), 1.f, 0.05f);
    // 61 frames in all carry both the one-second fade and the one-second clip past their ends,
    // leaving nothing of the old pose.
    Frames(31);
    EXPECT_FALSE(animator_->isInTransition());
    EXPECT_FLOAT_EQ(ArmX(), -4.f);
}

// With no fade time the state is entered at once, half way through its second, where x is 2. The
// single frame then adds 4/60. The tolerance is far below one frame's movement, so a lost or
// doubled frame fails.
TEST_F(AnimatorTest, CrossFadeCanEnterPartWayThrough) {
    animator_->CrossFade("Buka", 0.f, 0.5f);
    Frames(1);
    EXPECT_NEAR(ArmX(), 2.f + 4.f / 60.f, 1e-3f);
}

// Time left over when a state ends is carried into the next: 1.1 s less the 1 s of "Buka" leaves
// 0.1 s of "Putar", or 0.2 units. Dropping even one frame would shift x by 0.033, more than the
// tolerance allows.
TEST_F(AnimatorTest, FinishedStateLeadsToItsNextState) {
    animator_->states[0].next = "Putar";
    animator_->Play("Buka");
    Frames(66);  // 1.1 s: 0.1 s into the next state
    EXPECT_EQ(animator_->currentState(), "Putar");
    EXPECT_FLOAT_EQ(ArmX(), 4.f);  // the first state's end stays shown
    EXPECT_NEAR(object_->transform().localPosition().x, 0.2f, 0.01f);
}

// The state ends after about 60 frames, leaving some 30 in which the missing name could be
// reported again. The count of 1 proves it is not repeated on each of them.
TEST_F(AnimatorTest, MissingNextStateHoldsTheEndAndWarnsOnce) {
    animator_->states[0].next = "Duduk";
    LogCapture log;
    animator_->Play("Buka");
    Frames(90);
    EXPECT_EQ(animator_->currentState(), "Buka");
    EXPECT_NEAR(ArmX(), 4.f, 1e-4f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// 15 frames are 0.25 s, which speed 2 turns into 0.5 s of clip, half of the arm's 4 units.
TEST_F(AnimatorTest, SpeedScalesPlayback) {
    animator_->states[0].speed = 2.f;
    animator_->Play("Buka");
    Frames(15);
    EXPECT_NEAR(ArmX(), 2.f, 0.01f);
}

TEST_F(AnimatorTest, MissingTrackTargetIsLoggedAndTheRestStillPlays) {
    // The bad track goes in first, so the arm moves only if the animator passes over it and goes
    // on to the next.
    animator_->states[0].tracks.insert(animator_->states[0].tracks.begin(),
                                       Slide("TidakAda", 1.f, 1.f));
    LogCapture log;
    animator_->Play("Buka");
    Frames(61);
    EXPECT_TRUE(
        log.Contains("Animator on 'Palang', state 'Buka': no object 'TidakAda' to animate"));
    EXPECT_FLOAT_EQ(ArmX(), 4.f);
}

// The default state, its keys and the disabled flag are all set before IntegrateScene, because
// waking is when the first pose is applied.
TEST(AnimatorDefaultStateTest, ShowsTheFirstPoseOnWakingEvenWhenDisabled) {
    World world;
    Scene& scene = world.CreateScene("Jalan", true);  // built first, then woken as a loader does
    GameObject* wiper = world.CreateGameObject("Wiper", &scene);
    auto* animator = wiper->AddComponent<Animator>();
    AnimationState wipe = State("Wipe", true, {});
    AnimationTrack sweep;
    sweep.rotation = {{0.f, Quaternion::Euler(0, 0, -85)}, {1.f, Quaternion::Euler(0, 0, 15)}};
    wipe.tracks = {sweep};
    animator->states = {wipe};
    animator->defaultState = "Wipe";
    animator->SetEnabled(false);
    world.IntegrateScene(scene);
    EXPECT_TRUE(wiper->transform().localRotation() == Quaternion::Euler(0, 0, -85));
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_TRUE(wiper->transform().localRotation() == Quaternion::Euler(0, 0, -85));  // parked

    // The 30 disabled frames must not have advanced the clock. From the start, 30 frames cover
    // half of the 100 degree sweep, -85 + 50 = -35; with the parked frames counted, the loop would
    // be back at -85.
    animator->SetEnabled(true);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_TRUE(wiper->transform().localRotation() == Quaternion::Euler(0, 0, -35));
}

// The arm wears a box; the camera at the origin looks along +z, so the arm is drawn in front
// of it and not behind it.
TEST_F(AnimatorTest, UnseenFigureHoldsItsPoseWhileItsClockRunsOn) {
    auto render = RenderSystem::CreateHeadless(world_, 320, 200);
    GameObject::Create("Eye")->AddComponent<Camera>();
    // The hold applies only when there is a renderer below the animator to be seen, so the arm
    // needs a mesh and a material here.
    arm_->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(MakeCube(1.f)));
    arm_->AddComponent<MeshRenderer>()->SetSharedMaterial(
        std::make_shared<Material>(Shader::Find("Standard")));
    animator_->holdWhenUnseen = true;
    // The slide takes 2 s here, a rate of 2 units a second, so the state is still moving through
    // all the frames in which it is watched.
    animator_->states = {State("Buka", false, {Slide("Lengan", 2.f, 4.f)})};

    object_->transform().SetPosition({0, 0, -10});
    animator_->Play("Buka");
    Frames(30);
    EXPECT_FLOAT_EQ(ArmX(), 0.f) << "behind the camera: never posed";
    object_->transform().SetPosition({0, 0, 10});
    Frames(2);  // drawn in one frame, posed in the next
    // 30 unseen frames and 2 more make 32/60 s, at 2 units a second about 1.07. Had the clock
    // stopped while unseen, the arm would be close to 0.
    EXPECT_NEAR(ArmX(), 2.f * 32.f / 60.f, 0.01f) << "posed at the time played all along";

    render->SetDrawing(false);
    // The first 10 frames let any pose still owed to the last drawn frame go through, so the value
    // read next is the held one.
    Frames(10);
    const float held = ArmX();
    Frames(10);
    EXPECT_FLOAT_EQ(ArmX(), held) << "nothing drawn: nothing seen";
}

// With nothing below it that could be drawn, there is no view to judge by, so the flag must not
// freeze the animator: 30 frames bring the arm to 2 as usual.
TEST_F(AnimatorTest, WithNoRendererBelowItAnUnseenAnimatorStillPoses) {
    animator_->holdWhenUnseen = true;
    animator_->Play("Buka");
    Frames(30);
    EXPECT_NEAR(ArmX(), 2.f, 0.01f);
}

}  // namespace
}  // namespace lintas
