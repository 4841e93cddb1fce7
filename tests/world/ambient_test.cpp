// Ambient scenery: the flag's frame stepping (loop wrap, non-looping stop, ping-pong turns),
// its start delay and shared stagger, waving only while a camera sees it; the city sound once
// per entry of the player only; the sky choice; labels naming their parent; the coin's turn
// and the shader switch on "Jump". Bad scene data is skipped with one warning.
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/text_mesh.h"
#include "support/recording_audio.h"
#include "world/coin_rotate.h"
#include "world/flag_animated_mesh.h"
#include "world/shadertest.h"
#include "world/sky_box_script.h"
#include "world/suara_kota.h"
#include "world/tulisan.h"
#include "world/world_types.h"

namespace lintas {
namespace {

// Builds scenery in a headless world with one camera at the origin, and supplies the flag and its
// frame meshes. Tests set a component's fields right after adding it, then step the world so that
// it starts with them. Static state, such as the flags' shared stagger and the render settings, is
// reset before each test because it would carry over from the last.
class AmbientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterWorldTypes(TypeRegistry::Global()); }
    void SetUp() override {
        FlagAnimatedMesh::updateSeed = 0.f;
        RenderSettings::Reset();
        GameObject* eye = GameObject::Create("Mata");
        camera_ = eye->AddComponent<Camera>();
    }

    // A container of `frames` children, each holding a frame mesh of its own.
    Transform& Frames(int frames) {
        GameObject* container = GameObject::Create("BenderaFrame");
        for (int i = 0; i < frames; ++i) {
            GameObject* frame = GameObject::Create("Frame" + std::to_string(i));
            frame->transform().SetParent(&container->transform());
            frame->AddComponent<MeshFilter>()->SetSharedMesh(
                std::make_shared<Mesh>(MakeCube(1.f), "frame" + std::to_string(i)));
        }
        return container->transform();
    }
    // A flag 10 m in front of the camera, on the frames of `container`.
    FlagAnimatedMesh* Flag(Transform& container) {
        GameObject* go = GameObject::Create("Bendera");
        // Straight ahead of the unrotated camera. A flag waves just while it is seen, so tests
        // that expect movement need it in view.
        go->transform().SetPosition({0.f, 0.f, 10.f});
        go->AddComponent<MeshFilter>();
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            std::make_shared<Material>(Shader::Find("Standard"), "kain"));
        auto* flag = go->AddComponent<FlagAnimatedMesh>();
        flag->meshContainerFBX = &container;
        // Makes the flag begin at frame 0, so that positions can be predicted.
        flag->randomStartFrame = false;
        return flag;
    }
    static std::string Shown(const FlagAnimatedMesh& flag) {
        return flag.GetComponent<MeshFilter>()->sharedMesh()->name();
    }

    // The world comes first because the renderer is built on it.
    World world_;
    std::unique_ptr<RenderSystem> render_ = RenderSystem::CreateHeadless(world_, 640, 480);
    Camera* camera_ = nullptr;
};

// Calls the two frame functions directly on a bare component, as they work on its fields alone.
// One step moves by speed times delta, here 1 times 0.5 or 1.
TEST_F(AmbientTest, FlagFramesWrapStopAndTurnAsTheirModeSays) {
    struct Case {
        const char* what;
        bool pingPong, forward;
        float from, step;
        float frame;
        bool loopEnd, forwardAfter;
    } cases[] = {
        {"loop, mid sequence", false, true, 4.2f, 0.5f, 4.7f, false, true},
        {"loop reaching 10.3 goes on from -0.3", false, true, 9.8f, 0.5f, -0.3f, true, true},
        {"loop jumping past 11 goes on from 0", false, true, 10.5f, 1.0f, 0.f, true, true},
        {"ping-pong turns at the last frame", true, true, 9.6f, 0.5f, 9.f, true, false},
        {"ping-pong turns at frame 0", true, false, 0.3f, 0.5f, 0.f, true, true},
        {"ping-pong, fresh, moves backward", true, false, 5.f, 0.5f, 4.5f, false, false},
    };
    for (const Case& c : cases) {
        FlagAnimatedMesh flag;
        // Ten frames, numbered 0 to 9. A loop reaching 10.3 continues from 10 - 10.3 = -0.3, while
        // one reaching 11.5 is too far past the end and starts again at 0. Ping-pong clamps
        // instead: 9.6 + 0.5 becomes 9 and 0.3 - 0.5 becomes 0, and the direction flips.
        flag.meshCacheCount = 10;
        flag.pingPong = c.pingPong;
        flag.pingPongToggle = c.forward;
        flag.currentFrame = c.from;
        flag.currentSpeed = 1.f;
        flag.delta = c.step;
        // The result says whether an end was reached, be it by wrapping or by turning.
        const bool ended = c.pingPong ? flag.PingPongFrame() : flag.NextFrame();
        EXPECT_NEAR(flag.currentFrame, c.frame, 1e-5f) << c.what;
        EXPECT_EQ(ended, c.loopEnd) << c.what;
        EXPECT_EQ(flag.pingPongToggle, c.forwardAfter) << c.what;
    }
}

// Covers normal play, the wrap and the pause out of view on one flag, each part starting from
// where the last left it.
TEST_F(AmbientTest, ALoopingFlagWavesWhileSeenAndShowsFrameZeroJustPastTheEnd) {
    FlagAnimatedMesh* flag = Flag(Frames(10));
    flag->playSpeed = 6.f;
    world_.RunFor(0.2f);  // Play after the update interval, then a few frames
    ASSERT_TRUE(flag->enabled());
    const float before = flag->currentFrame;
    // Six frames a second for one second. The flag starts near frame 0, so it does not reach the
    // end of its ten frames and the difference needs no wrap.
    world_.RunFor(1.f);
    EXPECT_NEAR(flag->currentFrame, before + 6.f, 0.2f);
    // The position is a fraction and the shown frame is its whole part: 6.4 shows frame6.
    EXPECT_EQ(Shown(*flag), "frame" + std::to_string(static_cast<int>(flag->currentFrame)));

    // Just past the last frame: shown as frame 0, the position a hair below it.
    flag->currentFrame = 9.99f;
    world_.Step();
    EXPECT_LT(flag->currentFrame, 0.f);
    EXPECT_EQ(Shown(*flag), "frame0");

    // Turned away, the flag holds its frame.
    camera_->transform().SetRotation(Quaternion::Euler(0.f, 180.f, 0.f));
    // One step for the turned camera to take effect; the position is read after it and must then
    // stay exactly the same.
    world_.Step();
    const float held = flag->currentFrame;
    world_.RunFor(1.f);
    EXPECT_EQ(flag->currentFrame, held);
}

// At 20 frames a second the ten frames last half a second, so the flag is still running at 0.3 and
// has finished well before 1.3.
TEST_F(AmbientTest, ANonLoopingFlagStopsAtTheEndAndHidesItsRenderer) {
    FlagAnimatedMesh* flag = Flag(Frames(10));
    flag->playSpeed = 20.f;
    flag->loop = false;
    world_.RunFor(0.3f);
    EXPECT_TRUE(flag->enabled());
    world_.RunFor(1.f);
    EXPECT_FALSE(flag->enabled());
    EXPECT_FALSE(flag->GetComponent<MeshRenderer>()->enabled());
}

// Speed is drawn from 30 plus or minus 10, so it stays within 20 to 40. One sweep over the nine
// frame steps then takes between 0.225 and 0.45 seconds.
TEST_F(AmbientTest, PingPongTurnsPickANewSpeedAndRotationWhenAsked) {
    FlagAnimatedMesh* flag = Flag(Frames(10));
    flag->pingPong = true;
    flag->playSpeed = 30.f;
    flag->playSpeedRandom = 10.f;
    flag->randomSpeedLoop = true;
    flag->randomRotateY = true;
    flag->randomRotateLoop = true;
    world_.RunFor(0.1f);
    std::set<float> speeds, yaws;
    float lowest = 10.f;
    bool turnedAtNine = false;
    for (int i = 0; i < 240; ++i) {
        world_.Step();
        speeds.insert(flag->currentSpeed);
        // Rounded to whole degrees so that tiny differences in the angle do not count as new
        // rotations.
        yaws.insert(std::round(flag->transform().localEulerAngles().y));
        lowest = std::min(lowest, flag->currentFrame);
        // An exact comparison works because a turn sets the position to 9 itself. The direction is
        // checked as well, since it has to have flipped on that same frame.
        turnedAtNine |= flag->currentFrame == 9.f && !flag->pingPongToggle;
    }
    EXPECT_EQ(lowest, 0.f);
    EXPECT_TRUE(turnedAtNine);
    EXPECT_GT(speeds.size(), 3u) << "a new speed at each turn";
    EXPECT_GT(yaws.size(), 3u) << "a new rotation at each turn";
    for (float s : speeds) {
        EXPECT_GE(s, 20.f);
        EXPECT_LE(s, 40.f);
    }
}

// The renderer is switched off by the test, not by the flag. It has to stay off through the delay
// and come on when play begins, which shows that the flag leaves it alone until then.
TEST_F(AmbientTest, AStartDelayKeepsTheFirstFrameAndLeavesTheRendererAlone) {
    FlagAnimatedMesh* flag = Flag(Frames(10));
    flag->playSpeed = 5.f;
    flag->randomStartDelay = {2.f, 4.f};
    auto* renderer = flag->GetComponent<MeshRenderer>();
    renderer->SetEnabled(false);
    // The delay is drawn when the flag starts, so it can be read after the first step.
    world_.Step();
    ASSERT_GE(flag->startDelay, 2.f);
    ASSERT_LE(flag->startDelay, 4.f);
    // Stays just short of the smallest possible delay of 2 seconds, whatever was drawn.
    world_.RunFor(1.9f);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_EQ(Shown(*flag), "frame0");
    EXPECT_EQ(flag->currentFrame, 0.f);
    // Runs to about half a second past the drawn delay. At 5 frames a second that is some 2.5
    // frames, which leaves room for a late start while still passing frame 1.
    world_.RunFor(flag->startDelay - 1.9f + 0.5f);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_GT(flag->currentFrame, 1.f);
}

// Each flag that starts adds 0.0005 to the static seed, so three give 0.0015. With 103 flags the
// sum would be 0.0515 without the wrap; the bound of 0.0025 shows that it started over.
TEST_F(AmbientTest, FlagsShareOneStartStaggerThatRepeatsAfterTheUpdateInterval) {
    Transform& frames = Frames(4);
    for (int i = 0; i < 3; ++i) Flag(frames);
    world_.Step();
    EXPECT_NEAR(FlagAnimatedMesh::updateSeed, 0.0015f, 1e-6f);
    for (int i = 0; i < 100; ++i) Flag(frames);
    world_.Step();
    EXPECT_LT(FlagAnimatedMesh::updateSeed, 0.0025f);  // wrapped once, near 103 - 100 steps
}

// Three faults at once: a flag without frames, a sky number beyond the seven, and a label without
// a parent. Each is left as it was, or switched off in the flag's case, and a full second of
// frames must not repeat a warning.
TEST_F(AmbientTest, BadSceneDataIsSkippedWithOneWarningEach) {
    LogCapture log;
    FlagAnimatedMesh* flag = Flag(Frames(0));
    GameObject* sky = GameObject::Create("Langit");
    auto* script = sky->AddComponent<SkyBoxScript>();
    script->skyIndex = 9;
    auto* label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->SetText("tetap");
    label->gameObject().AddComponent<tulisan>();
    world_.RunFor(1.f);
    EXPECT_FALSE(flag->enabled());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(label->text(), "tetap");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3) << ::testing::PrintToString(log.texts());
}

// The number counts from 1: the default picks the second sky and 6 picks the sixth.
TEST_F(AmbientTest, TheSkyIsTheChosenOneOfSeven) {
    GameObject* sky = GameObject::Create("Langit");
    auto* script = sky->AddComponent<SkyBoxScript>();
    // Pointers to the seven fields, so that the loop can fill them in order and name them to
    // match.
    std::shared_ptr<Material>* slots[] = {&script->skyOne,  &script->skyTwo, &script->skyThree,
                                          &script->skyFour, &script->skyFive, &script->skySix,
                                          &script->skySeven};
    for (int i = 0; i < 7; ++i)
        *slots[i] = std::make_shared<Material>(Shader::Find("Skybox/Panoramic"), "langit" + std::to_string(i + 1));
    world_.Step();
    EXPECT_EQ(RenderSettings::skybox(), script->skyTwo);  // the default choice
    GameObject* other = GameObject::Create("Langit");
    auto* second = other->AddComponent<SkyBoxScript>();
    // Just the chosen slot is filled here, so the six empty ones must not matter. The later script
    // replaces the sky set by the first.
    second->skySix = script->skySix;
    second->skyIndex = 6;
    world_.Step();
    EXPECT_EQ(RenderSettings::skybox(), script->skySix);
}

// The vertex count shows that the mesh was rebuilt for the new text and not just the string
// changed.
TEST_F(AmbientTest, ALabelShowsItsParentsName) {
    GameObject* town = GameObject::Create("Cikampek");
    GameObject* label = GameObject::Create("Label");
    label->transform().SetParent(&town->transform());
    auto* text = label->AddComponent<TextMesh>();
    label->AddComponent<tulisan>();
    world_.Step();
    EXPECT_EQ(text->text(), "Cikampek");
    EXPECT_GT(text->mesh()->vertexCount(), 0);
}

// The coin leans by 20 degrees to tell its own axis from the world's. Turning about its own leaves
// its up direction in place; a quarter turn about the world's upright would move it by about 28
// degrees.
TEST_F(AmbientTest, ACoinTurnsNinetyDegreesASecondAboutItsOwnUpright) {
    GameObject* coin = GameObject::Create("Koin");
    coin->transform().SetRotation(Quaternion::Euler(0.f, 0.f, 20.f));  // tilted
    coin->AddComponent<coinRotate>();
    world_.RunFor(1.f);
    const Vector3 up = coin->transform().up();
    EXPECT_NEAR(Vector3::Angle(up, Quaternion::Euler(0.f, 0.f, 20.f) * Vector3(0.f, 1.f, 0.f)), 0.f, 0.1f);
    // Forward is at right angles to the axis, so the angle it sweeps equals the turn. The 1.5
    // degrees allow for a frame more or less in the second.
    const Vector3 forward = coin->transform().forward();
    const Vector3 start = Quaternion::Euler(0.f, 0.f, 20.f) * Vector3(0.f, 0.f, 1.f);
    EXPECT_NEAR(Vector3::Angle(forward, start), 90.f, 1.5f);
}

// Adds physics and a recording output to the scenery fixture, for a sound set off by a trigger
// volume.
class CitySoundTest : public AmbientTest {
protected:
    // The city's volume at the origin, and a body that drives through it along z.
    SuaraKota* City() {
        GameObject* city = GameObject::Create("Suasana");
        auto* volume = city->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        // Reaches 10 m from the origin either way along z, so stops at -30 and 30 are outside and
        // 0 is inside.
        volume->SetSize({20.f, 10.f, 20.f});
        city->AddComponent<AudioSource>();
        auto* sound = city->AddComponent<SuaraKota>();
        sound->sound = testing::Tone("kota");
        return sound;
    }
    // Its body's colliders on two children, as a bus's cab and cargo box: one vehicle.
    GameObject* Driver(const char* tag) {
        GameObject* car = GameObject::Create("Mobil");
        // The tag sits on the body's object and not on the parts with the colliders, so the player
        // has to be recognised through the body.
        car->SetTag(tag);
        car->transform().SetPosition({0.f, 0.f, -30.f});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The parts are 2.5 m long with a gap between them, so they enter and leave the volume at
        // different steps. Counting each collider as an entry would play the sound twice.
        for (float z : {-1.5f, 1.5f}) {
            GameObject* part = GameObject::Create("Bagian");
            part->transform().SetParent(&car->transform());
            part->transform().SetLocalPosition({0.f, 0.f, z});
            part->AddComponent<BoxCollider>()->SetSize({2.f, 2.f, 2.5f});
        }
        return car;
    }
    // Moves in 30 equal steps with the world stepped after each, and ends exactly at z. From -30
    // to 0 that is 1 m at a time, too little to jump over the volume.
    void DriveTo(GameObject& car, float z) {
        const float from = car.transform().position().z;
        for (int i = 1; i <= 30; ++i) {
            car.transform().SetPosition({0.f, 0.f, from + (z - from) * static_cast<float>(i) / 30.f});
            world_.Step();
        }
    }

    PhysicsSystem physics_{world_};
    // Declared before the engine that writes into it, so that it is destroyed after it.
    std::vector<std::string> played_;
    AudioEngine audio_{std::make_unique<testing::RecordingAudio>(played_)};
};

// An entry counts for the whole vehicle. Standing inside adds nothing, and after a full exit the
// next entry plays again. The untagged truck goes first, while the record is still empty.
TEST_F(CitySoundTest, ThePlayersVehiclePlaysTheSoundOncePerEntryAndNothingElseDoes) {
    City();
    GameObject* truck = Driver("Untagged");
    DriveTo(*truck, 0.f);
    DriveTo(*truck, 30.f);
    EXPECT_TRUE(played_.empty());
    GameObject* bus = Driver("Player");
    DriveTo(*bus, 0.f);
    world_.RunFor(2.f);  // standing inside: still one
    EXPECT_EQ(played_, std::vector<std::string>{"kota"});
    DriveTo(*bus, 30.f);
    DriveTo(*bus, 0.f);  // back in
    EXPECT_EQ(played_, (std::vector<std::string>{"kota", "kota"}));
}

TEST_F(AmbientTest, JumpSwitchesTheSignBetweenItsTwoShaders) {
    // The scenery fixture does not clear the static axes, so this test does it itself at both
    // ends.
    VirtualInput::Reset();
    VirtualInput::RegisterVirtualAxis(std::make_shared<VirtualAxis>("Jump"));
    GameObject* sign = GameObject::Create("Papan");
    sign->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(MakeCube(1.f), "papan"));
    auto* renderer = sign->AddComponent<MeshRenderer>();
    const std::shared_ptr<Material> shared = std::make_shared<Material>(Shader::Find("Standard"), "papan");
    renderer->SetSharedMaterial(shared);
    auto* test = sign->AddComponent<Shadertest>();
    test->shader1 = Shader::Find("Standard");
    test->shader2 = Shader::Find("Unlit");
    world_.RunFor(0.5f);
    EXPECT_EQ(renderer->sharedMaterial()->shader(), test->shader1);  // nothing pressed
    // The switch answers to the press and not to the held state: half a second down gives one
    // change, and the axis has to be seen at 0 for a step before the next press counts.
    VirtualInput::SetAxis("Jump", 1.f);
    world_.RunFor(0.5f);  // held down: one switch
    EXPECT_EQ(renderer->sharedMaterial()->shader(), test->shader2);
    // The renderer works on its own copy after the switch, so other objects using the shared
    // material keep their shader.
    EXPECT_EQ(shared->shader(), test->shader1) << "the shared material stays as it was";
    VirtualInput::SetAxis("Jump", 0.f);
    world_.Step();
    VirtualInput::SetAxis("Jump", 1.f);
    world_.Step();
    EXPECT_EQ(renderer->sharedMaterial()->shader(), test->shader1);
    VirtualInput::Reset();
}

}  // namespace
}  // namespace lintas
