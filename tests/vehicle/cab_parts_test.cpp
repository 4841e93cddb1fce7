// The vehicle's strobe, flashers and door controllers: the strobe's sprite-sheet offsets and
// colours for each frame order, patterns that cannot play, the strobe under its glass switch,
// the flashers' periods, and the door machines' edge cases.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "vehicle/control_strobo.h"
#include "vehicle/door_motion.h"
#include "vehicle/flashers.h"
#include "vehicle/pintu.h"
#include "vehicle/pintu_angkot_part.h"
#include "vehicle/strobo_lamp.h"
#include "vehicle/vehicle_types.h"

namespace lintas {
namespace {

using Order = StroboLamp::TOrder;

// One tile of the sheet as the lamp shows it: z and w are the offset half of the material's
// scale-offset vector, whose x and y hold the tile's size.
struct Frame {
    float z, w;
    Color color;
};

class CabParts : public ::testing::Test {
protected:
    // The registry is global to the process, so the types are declared once for the suite, before
    // the first test's world exists.
    static void SetUpTestSuite() {
        RegisterCoreTypes(TypeRegistry::Global());
        RegisterRenderTypes(TypeRegistry::Global());
        RegisterVehicleTypes(TypeRegistry::Global());
    }

    // A lamp whose strobe starts disabled, as the vehicles carry it.
    StroboLamp* Lamp(std::vector<StroboLamp::TAnimation> patterns) {
        GameObject* go = world.CreateGameObject("Strobo");
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(off);
        auto* lamp = go->AddComponent<StroboLamp>();
        // Disabled before the patterns go in, so that each test starts the sequence itself, over a
        // filled list, with SetEnabled(true).
        lamp->SetEnabled(false);
        lamp->Animations = std::move(patterns);
        return lamp;
    }
    // The cycle count comes last here but third in the aggregate. x is the number of columns, y
    // the number of rows.
    StroboLamp::TAnimation Pattern(Order order, int x, int y, float fps, int count) {
        return {sheet, order, count, x, y, fps};
    }
    // The frames shown over `seconds`, one entry per change of the offset or colour.
    std::vector<Frame> Record(StroboLamp& lamp, float seconds) {
        std::vector<Frame> frames;
        // Samples before stepping, so the tile shown on enabling is entry 0. At 8 fps a tile lasts
        // 30 steps of 1/240 s and is recorded once. A caller that stops half a step short of a
        // whole second keeps float drift in t from adding or losing a sample.
        for (float t = 0.f; t < seconds; t += 1.f / 240.f) {
            const Vector4 so = lamp.mat->GetVector("_EmissionMapScaleOffset");
            const Color c = lamp.mat->GetColor("_EmissionColor");
            // The colour counts as a change too. A ping-pong turns round on the same tile, (.75,
            // 0) twice running, and only the new cycle's colour separates the two entries.
            if (frames.empty() || frames.back().z != so.z || frames.back().w != so.w ||
                frames.back().color != c)
                frames.push_back({so.z, so.w, c});
            world.Step(1.f / 240.f);
        }
        return frames;
    }

    World world;
    std::shared_ptr<Texture> sheet = std::make_shared<RenderTexture>(8, 4);
    // The glass materials for the switch test. Only their shaders need to differ, since
    // ControlStrobo is given the shader of the second.
    std::shared_ptr<Material> off =
        std::make_shared<Material>(Shader::Find("Standard"), "LampuStroboOff");
    std::shared_ptr<Material> on = std::make_shared<Material>(Shader::Find("Emissive"), "LampuStroboOn");
};

const Color kGreen{0, 1, 0, 1}, kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// Plays a sheet of 4 by 2 tiles at 8 fps for three cycles of 8 tiles, one second each. The
// ping-pong runs its second cycle backwards.
TEST_F(CabParts, StrobeStepsTheSheetInEachFrameOrder) {
    struct Case {
        const char* name;
        Order order;
        std::vector<std::pair<float, float>> offsets;  // the frames of the first two cycles
    };
    // Tiles run left to right from the top row, and v grows upwards, so the top row has offset .5.
    // Tile 5 is column 1 of the lower row: (.25, 0).
    const Case cases[] = {
        {"order", Order::Order,
         {{0, .5f}, {.25f, .5f}, {.5f, .5f}, {.75f, .5f}, {0, 0}, {.25f, 0}, {.5f, 0}, {.75f, 0},
          {0, .5f}, {.25f, .5f}, {.5f, .5f}, {.75f, .5f}, {0, 0}, {.25f, 0}, {.5f, 0}, {.75f, 0}}},
        {"ping-pong", Order::PingPong,
         {{0, .5f}, {.25f, .5f}, {.5f, .5f}, {.75f, .5f}, {0, 0}, {.25f, 0}, {.5f, 0}, {.75f, 0},
          {.75f, 0}, {.5f, 0}, {.25f, 0}, {0, 0}, {.75f, .5f}, {.5f, .5f}, {.25f, .5f}, {0, .5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StroboLamp* lamp = Lamp({Pattern(c.order, 4, 2, 8.f, 3)});
        lamp->SetEnabled(true);
        ASSERT_TRUE(lamp->mat);
        EXPECT_EQ(lamp->mat->GetTexture("_EmissionMap"), sheet);
        EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset").x, 0.25f);
        EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset").y, 0.5f);
        // 24 frames over 3 s: the colour changes at each cycle, green, red, blue.
        const std::vector<Frame> frames = Record(*lamp, 3.f - 1.f / 480.f);
        ASSERT_GE(frames.size(), 16u);
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            EXPECT_FLOAT_EQ(frames[i].z, c.offsets[i].first) << i;
            EXPECT_FLOAT_EQ(frames[i].w, c.offsets[i].second) << i;
        }
        // A cycle is 8 entries long, so entries 0, 8 and 16 are the first tiles of the three
        // cycles.
        EXPECT_EQ(frames[0].color, kGreen);
        EXPECT_EQ(frames[8].color, kRed);
        EXPECT_EQ(frames[16].color, kBlue);
        // Hides this case's lamp before the next case adds its own to the same world.
        lamp->gameObject().SetActive(false);
    }
}

// With a single tile, a random choice has no other to move to. Ten frame periods must pass without
// hanging, and the offset must stay at zero with the full-size scale.
TEST_F(CabParts, RandomOnOneTileStaysPut) {
    StroboLamp* lamp = Lamp({Pattern(Order::Random, 1, 1, 10.f, 5)});
    lamp->SetEnabled(true);
    world.RunFor(1.f);
    const Vector4 so = lamp->mat->GetVector("_EmissionMapScaleOffset");
    EXPECT_EQ(so, Vector4(1, 1, 0, 0));
}

TEST_F(CabParts, PatternsThatCannotPlayEndTheSequenceOnce) {
    // A played pattern then one without a sheet: the lamp holds its last frame.
    StroboLamp* lamp = Lamp({Pattern(Order::Order, 2, 1, 10.f, 1), Pattern(Order::Order, 2, 1, 10.f, 1)});
    lamp->Animations[1].AnimTexture = nullptr;
    // Capture starts before either lamp is enabled, because the count at the end covers the lines
    // of both.
    LogCapture log;
    lamp->SetEnabled(true);
    // The first pattern takes 2 tiles / 10 fps = 0.2 s, so by 0.25 s the sequence has moved on to
    // the pattern without a sheet.
    world.RunFor(0.25f);
    EXPECT_EQ(lamp->animID, 1);
    const Vector4 held = lamp->mat->GetVector("_EmissionMapScaleOffset");
    world.RunFor(2.f);
    EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset"), held);
    EXPECT_EQ(lamp->animID, 1);

    // A list of frameless patterns neither spins nor logs more than once per lamp.
    StroboLamp* empty = Lamp({Pattern(Order::Order, 2, 2, 10.f, 0), Pattern(Order::PingPong, 2, 2, 0.f, 3)});
    // The first pattern has no cycles and the second no frame rate, so nothing in the list would
    // ever let time pass.
    empty->SetEnabled(true);
    world.RunFor(0.5f);
    // Starting the same list again by hand must not add a second line to the log.
    empty->AnimationsStart();
    int lines = 0;
    for (const std::string& text : log.texts()) lines += text.find("cannot play") != std::string::npos;
    EXPECT_EQ(lines, 2);  // the first lamp's once, the empty list's once
}

TEST_F(CabParts, StrobeRunsOnlyInItsOnGlassAndRestartsGreen) {
    StroboLamp* lamp = Lamp({Pattern(Order::Order, 4, 2, 8.f, 3)});
    auto* control = lamp->gameObject().AddComponent<ControlStrobo>();
    // The switch is told which shader means "on". The test then swaps the glass's shared material
    // and leaves the strobe's enabled flag to ControlStrobo.
    control->shader1 = on->shader();
    auto* glass = lamp->GetComponent<MeshRenderer>();
    world.Step();
    EXPECT_FALSE(lamp->enabled());
    glass->SetSharedMaterial(on);
    // The first cycle covers 0 to 1 s and the second 1 to 2 s, so 1.3 s lands in red with room for
    // the frame it takes to notice the glass.
    world.RunFor(1.3f);  // into the second cycle: red
    EXPECT_TRUE(lamp->enabled());
    EXPECT_EQ(lamp->mat->GetColor("_EmissionColor"), kRed);
    glass->SetSharedMaterial(off);
    world.Step();
    EXPECT_FALSE(lamp->enabled());
    // The lamp keeps its last tile while it is off, so the material must not change during the
    // next half second.
    const Vector4 held = lamp->mat->GetVector("_EmissionMapScaleOffset");
    world.RunFor(0.5f);
    EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset"), held);
    glass->SetSharedMaterial(on);
    world.Step();
    // Switching on starts again from the first pattern, tile and colour, although the lamp was
    // stopped in the middle of its red cycle.
    EXPECT_EQ(lamp->animID, 0);
    EXPECT_EQ(lamp->mat->GetColor("_EmissionColor"), kGreen);
    EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset"), Vector4(0.25f, 0.5f, 0.f, 0.5f));
    // One sequence: after a frame period exactly one step has been taken.
    world.RunFor(0.13f);
    // 0.13 s just passes the 1/8 s period, giving the second tile at .25. A sequence left over
    // from before the switch-off would push the offset further.
    EXPECT_EQ(lamp->mat->GetVector("_EmissionMapScaleOffset"), Vector4(0.25f, 0.5f, 0.25f, 0.5f));
}

TEST_F(CabParts, FlashersBlinkAtTheirPeriods) {
    struct Case {
        const char* name;
        Flasher* flasher;
        float period;  // 0: never flashes
    };
    // Generic so that it returns the component's own type: LampuStrobo needs its interval set
    // afterwards. Each flasher gets its own label, so none can disturb another's.
    auto make = [&](auto* component) {
        GameObject* label = world.CreateGameObject("Label");
        component->flashing_Label = label;
        return component;
    };
    auto* interval = make(world.CreateGameObject("Strobo")->AddComponent<LampuStrobo>());
    // Set before the first frame, since that is when the flasher starts. The unset one below keeps
    // its default and must leave its label alone.
    interval->interval = 0.3f;
    const Case cases[] = {
        {"LampuReting", make(world.CreateGameObject("Reting")->AddComponent<LampuReting>()), 0.2f},
        {"LampuStrobo", interval, 0.3f},
        {"LampuStrobo unset", make(world.CreateGameObject("Unset")->AddComponent<LampuStrobo>()), 0.f},
        {"Blinker", make(world.CreateGameObject("Blinker")->AddComponent<Blinker>()), 0.5f},
        {"Blinking", make(world.CreateGameObject("Blinking")->AddComponent<Blinking>()), 2.f},
    };
    world.Step(0.001f);  // Start: the first flip comes at once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Labels begin active, so after the first flip only the one with no period is still
        // showing.
        EXPECT_EQ(c.flasher->flashing_Label->activeSelf(), c.period == 0.f);
    }
    // Each stays off for its period, then comes on again.
    float t = 0.001f;
    // Steps by a millisecond up to the given time. The tolerance is a tenth of a step, so rounding
    // in t does not cost an extra frame.
    auto runTo = [&](float at) {
        while (t < at - 1e-4f) {
            world.Step(0.001f);
            t += 0.001f;
        }
    };
    // 0.1 s is shorter than the shortest period, 0.2 s, so every label that flashes must still be
    // off.
    runTo(0.1f);
    for (const Case& c : cases) {
        if (c.period > 0.f) {
            EXPECT_FALSE(c.flasher->flashing_Label->activeSelf()) << c.name;
        }
    }
    runTo(0.505f);  // Blinker: on again after 0.5 s, off for the half second before
    EXPECT_TRUE(cases[3].flasher->flashing_Label->activeSelf());
    // The Blinker flips at about 0, 0.5 and 1 s: off, on, off. Checks sit 5 ms past each flip to
    // allow for the step size.
    runTo(1.005f);
    EXPECT_FALSE(cases[3].flasher->flashing_Label->activeSelf());
    EXPECT_FALSE(cases[4].flasher->flashing_Label->activeSelf());  // Blinking: off for 2 s
    EXPECT_TRUE(cases[2].flasher->flashing_Label->activeSelf());   // unset interval: untouched
}

// Degrees about the local y axis. The left door hangs at 10 and opens to 85, so the value can be
// compared without wrapping.
float TurnAboutUp(const Transform& door) { return door.localEulerAngles().y; }

TEST_F(CabParts, DoorSwingsOpenAndBackAndIgnoresADoublePress) {
    auto* pintu = world.CreateGameObject("Pintu")->AddComponent<Pintu>();
    GameObject* left = world.CreateGameObject("Kiri");
    // Hung at 10 degrees rather than 0, to show that opening adds to the door's own rest rotation.
    left->transform().SetLocalRotation(Quaternion::Euler(0, 10, 0));
    pintu->PintuKiri = &left->transform();
    // The first letters K, A and B pick the field for each door. Kiri also begins with K, but the
    // left door is already set above.
    for (const char* door : {"Kanan", "Atas", "Bawah"}) {
        Transform* t = &world.CreateGameObject(door)->transform();
        (door[0] == 'K' ? pintu->PintuKanan : door[0] == 'A' ? pintu->PintuAtas : pintu->PintuBawah) = t;
    }
    world.Step();
    // Read after a frame, once the controller has stored the rotation the door was hung at.
    const Quaternion closed = pintu->Rotasi_Pintu_Kiri;

    pintu->BukaPintuKiri();
    world.RunFor(4.f);
    EXPECT_NEAR(TurnAboutUp(left->transform()), 85.f, 0.5f);  // +75 from where it was hung
    // kiri is true while the left door is closed or closing, and each press flips it.
    EXPECT_FALSE(pintu->kiri);
    pintu->BukaPintuKiri();
    world.RunFor(4.f);
    EXPECT_NEAR(Quaternion::Angle(left->transform().localRotation(), closed), 0.f, 0.5f);

    // The second press undoes the first before a frame has run, so the door's target is again the
    // closed rotation.
    pintu->BukaPintuKiri();  // twice in one frame: nothing moves
    pintu->BukaPintuKiri();
    world.RunFor(0.5f);
    EXPECT_TRUE(pintu->kiri);
    EXPECT_NEAR(Quaternion::Angle(left->transform().localRotation(), closed), 0.f, 0.5f);

    pintu->BukaPintuKiri();  // pressed again half-way: it turns back from where it is
    world.RunFor(0.3f);
    const float halfWay = Quaternion::Angle(left->transform().localRotation(), closed);
    // Wide bounds: the door only has to be clearly on its way, neither at rest nor fully open at
    // 75.
    EXPECT_GT(halfWay, 15.f);
    EXPECT_LT(halfWay, 60.f);
    pintu->BukaPintuKiri();
    world.Step();
    EXPECT_LT(Quaternion::Angle(left->transform().localRotation(), closed), halfWay);
    world.RunFor(4.f);
    EXPECT_NEAR(Quaternion::Angle(left->transform().localRotation(), closed), 0.f, 0.5f);

    // The other doors turn their own ways.
    struct Swing {
        const char* name;
        Ref<Transform> door;
        void (Pintu::*press)();
        Vector3 expected;  // Euler degrees once open
    };
    // These three doors hang unrotated, so the expected angles are their whole local rotation once
    // open.
    const Swing swings[] = {{"right", pintu->PintuKanan, &Pintu::BukaPintuKanan, {0, -75, 0}},
                            {"upper", pintu->PintuAtas, &Pintu::BukaPintuAtas, {75, 0, 0}},
                            {"lower", pintu->PintuBawah, &Pintu::BukaPintuBawah, {-75, 0, 0}}};
    for (const Swing& s : swings) {
        SCOPED_TRACE(s.name);
        (pintu->*s.press)();
        world.RunFor(5.f);
        EXPECT_NEAR(Quaternion::Angle(s.door->localRotation(), Quaternion::Euler(s.expected)), 0.f, 0.5f);
    }
}

TEST_F(CabParts, MinibusPairMovesTogetherAndComesBackExactly) {
    GameObject* bus = world.CreateGameObject("Angkot");
    // The controller finds its doors through the object tagged Player, so the tag must be in place
    // before the controller's first frame.
    bus->SetTag("Player");
    auto* part = bus->AddComponent<PintuAngkotPart>();
    GameObject* first = world.CreateGameObject("Pintu1");
    GameObject* second = world.CreateGameObject("Pintu2");
    // A rest rotation other than zero, so that closing to a plain zero would show as an error of 5
    // degrees.
    second->transform().SetLocalRotation(Quaternion::Euler(0, -5, 0));
    part->Pintu1 = &first->transform();
    part->Pintu2 = &second->transform();
    auto* pair = world.CreateGameObject("PintuAngkot")->AddComponent<PintuAngkot>();
    world.Step();
    const Quaternion closed1 = first->transform().localRotation();
    const Quaternion closed2 = second->transform().localRotation();

    pair->BukaPintu1();
    world.RunFor(4.f);
    EXPECT_NEAR(Quaternion::Angle(first->transform().localRotation(), closed1), 90.f, 0.5f);
    // One press moves both doors, by different amounts: 90 degrees for the first and 175 for the
    // second.
    EXPECT_NEAR(Quaternion::Angle(second->transform().localRotation(), closed2), 175.f, 0.5f);
    const Quaternion open1 = first->transform().localRotation();
    pair->BukaPintu2();  // open only: nothing changes
    world.RunFor(1.f);
    EXPECT_NEAR(Quaternion::Angle(first->transform().localRotation(), open1), 0.f, 0.1f);
    pair->BukaPintu1();
    world.RunFor(4.f);
    EXPECT_TRUE(pair->kiri);

    // Presses come every 0.2 s, well inside a swing, so each one interrupts the last. Twenty is
    // even, so the pair, closed at the start, ends closed.
    for (int i = 0; i < 20; ++i) {
        pair->BukaPintu1();
        world.RunFor(0.2f);
    }
    world.RunFor(5.f);
    // The stored rest rotations must be unchanged, hence the tight tolerance. If an interrupted
    // swing were stored as the new rest, the doors would creep with every press.
    EXPECT_NEAR(Quaternion::Angle(pair->Rotasi_Pintu_Kiri, closed1), 0.f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(pair->Rotasi_Pintu_Kanan, closed2), 0.f, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(second->transform().localRotation(), closed2), 0.f, 0.5f);

    // A vehicle without the part: the controller has no doors and stays quiet.
    bus->SetTag("Untagged");
    auto* none = world.CreateGameObject("Other")->AddComponent<PintuAngkot>();
    world.Step();
    none->BukaPintu1();
    world.Step();
    EXPECT_FALSE(none->Pintu1);
}

}  // namespace
}  // namespace lintas
