// VehicleManager's sound and brake lamps: the simulated gearbox and impact figures, the
// brake-lamp sequence from the hand brake with its relay clicks, and a coach on a yard whose
// engine note, gears, skid, impacts and cab wheel follow what it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_scene.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/recording_audio.h"
#include "vehicle/headlights_flag.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {

using V = VehicleManager;

// Checks two calculations that need no world: SimulateGearbox turns a wheel rpm into a gear and an
// engine rpm, and ImpactLevelFor turns an impact speed into a volume and pitch. Both run on
// default-constructed settings, so the expected figures depend on the defaults in Engine and
// Impacts and must change with them.
TEST(VehicleAudioFigures, GearboxAndImpactTable) {
    const V::Engine defaults;
    // The rows fit e = 16 times the absolute wheel rpm. Up to first gear, e is added to an idle of
    // 600, so -10 gives 600 + 160 = 760. First gear ends at e = 4400, and u counts on from there
    // in spans of 2500. At 1000, e = 16000 and u = 11600; three spans lead to fifth gear with 4100
    // left, and 2500 + 4100 = 6600 is cut to 6000.
    const struct {
        float wheelsRpm;
        int gear;
        float rpm;
    } gears[] = {
        {0.5f, 0, 608.f},    // below 1: neutral, idle plus the little there is
        {-10.f, -1, 760.f},  // rolling back
        {200.f, 1, 3800.f},  // e = 3200 < 4400
        {275.f, 2, 2500.f},  // e = 4400: second gear starts at the down-shift rpm
        {300.f, 2, 2900.f},  // u = 400
        {500.f, 3, 3600.f},  // u = 3600: a whole span and 1100 more
        {1000.f, 5, 6000.f}, // would be 6600 in top gear: clamped
    };
    for (const auto& c : gears) {
        const V::GearAndRpm got = V::SimulateGearbox(defaults, c.wheelsRpm);
        EXPECT_EQ(got.gear, c.gear) << "wheel rpm " << c.wheelsRpm;
        EXPECT_NEAR(got.rpm, c.rpm, 0.01f) << "wheel rpm " << c.wheelsRpm;
    }

    const V::Impacts impacts;
    // Between speeds 0.1 and 10 both figures rise in a straight line, volume from 0.7 to 1 and
    // pitch from 0.3 to 0.6. Speed 5 lies 4.9 / 9.9 = 0.495 of the way, which gives about 0.848
    // and 0.448. The random spread is not part of this function, so exact values can be expected.
    const struct {
        float speed;
        bool plays;
        float volume, pitch;
    } hits[] = {
        {0.1f, false, 0.f, 0.f},  // at the minimum speed nothing plays
        {5.f, true, 0.7f + 0.3f * 4.9f / 9.9f, 0.3f + 0.3f * 4.9f / 9.9f},
        {10.f, true, 1.f, 0.6f},
        {25.f, true, 1.f, 0.6f},  // no louder beyond the maximum speed
    };
    for (const auto& c : hits) {
        const V::ImpactLevel got = V::ImpactLevelFor(impacts, c.speed);
        EXPECT_EQ(got.plays, c.plays) << "speed " << c.speed;
        EXPECT_NEAR(got.volume, c.volume, 1e-4f) << "speed " << c.speed;
        EXPECT_NEAR(got.pitch, c.pitch, 1e-4f) << "speed " << c.speed;
    }
}

// A vehicle with rear lamps, a relay click and a recording output.
class VehicleSound : public ::testing::Test, public physics_test::PhysicsScene {
protected:
    // Puts the shared state into a known condition before each test: the headlights flag is static
    // and outlives the fixture, and the fixed seed makes the random part of the impact sounds
    // repeatable.
    void SetUp() override {
        HeadlightsFlag::on = false;
        Random::InitState(7);
        // One metre thick and centred at -0.5, so its top lies at y = 0. It reaches from z = -100
        // to 300 and from x = -50 to 50, which leaves room for the drive to the walls.
        ground = Box("Ground", {0, -0.5f, 100}, {100, 1, 400});
        ground->GetComponent<BoxCollider>()->SetSharedMaterial(asphalt);
    }
    // A test that switches the headlights on must not leave them on for whatever runs next in the
    // same process.
    void TearDown() override { HeadlightsFlag::on = false; }

    // A 12 m coach facing +z with its lamps and sounds; wheels only when it is to drive.
    V* Coach(bool wheels, Vector3 at = {0, 0.05f, 0}) {
        GameObject* coach = world.CreateGameObject("Coach");
        coach->transform().SetPosition(at);
        // Without wheels nothing would carry the body, so it is made kinematic and stays where it
        // was put. The lamp tests then depend on the inputs alone.
        coach->AddComponent<Rigidbody>()->SetIsKinematic(!wheels);
        // The box is placed in world coordinates, hence the added position. It reaches 6 m ahead
        // of the coach's origin, which is where a frontal impact lands.
        Box("Body", at + Vector3(0, 1.9f, 0), {2.5f, 2.2f, 12.f}, false, &coach->transform());
        if (wheels)
            for (Vector3 p : {Vector3(-1.0f, 0.65f, 3.8f), Vector3(1.0f, 0.65f, 3.8f),
                              Vector3(-1.0f, 0.65f, -2.6f), Vector3(1.0f, 0.65f, -2.6f)})
                Child(*coach, "Wheel", p)->AddComponent<WheelCollider>();
        // Kept in the fixture because Hold writes its inputs. A later call to Coach replaces the
        // pointer, so Hold drives the coach made last.
        vehicle = coach->AddComponent<VehicleController>();
        // The lamp and sound references below are filled in after the component is added but
        // before the first step, so they are in place when the manager first updates.
        auto* m = coach->AddComponent<V>();
        m->LampuNyalaBelakang = Child(*coach, "LampuNyalaBelakang", {0, 1, -6});
        m->LampuBelakang = Child(*coach, "LampuBelakang", {-1, 1, -6})->AddComponent<MeshRenderer>();
        m->LampuBelakangG = Child(*coach, "LampuBelakangG", {1, 1, -6})->AddComponent<MeshRenderer>();
        m->LampuMerah = std::make_shared<Material>(nullptr, "LampuMerah");
        m->LampuMati = std::make_shared<Material>(nullptr, "LampuMati");
        GameObject* sounds = Child(*coach, "Suara", {});
        // The template carries no clip of its own: each impact clones it and gives the clone the
        // hard or soft clip. Clones appear beside it under the same parent, which the impact test
        // relies on when it counts children.
        m->audioClipTemplate = Source(*sounds, "SekaliPutar", nullptr);
        m->engine.audioSource = Source(*sounds, "Mesin", testing::Tone("engine"));
        m->wheels.skidAudioSource = Source(*sounds, "Ban", testing::Tone("skid"));
        m->soundRem = testing::Tone("rem");
        m->impacts.hardImpactAudioClip = testing::Tone("hard");
        m->impacts.softImpactAudioClip = testing::Tone("soft");
        return m;
    }

    // Attaches first and sets the local position afterwards, so the given offset is relative to
    // the parent wherever the parent stands.
    GameObject* Child(GameObject& parent, const char* name, Vector3 local) {
        GameObject* child = world.CreateGameObject(name);
        child->transform().SetParent(&parent.transform(), false);
        child->transform().SetLocalPosition(local);
        return child;
    }

    // Gives each sound an object of its own, so a test can destroy one source without touching the
    // others. With playOnAwake off, a recorded sound comes from the manager and not from the
    // source waking up.
    AudioSource* Source(GameObject& parent, const char* name,
                        std::shared_ptr<const AudioClip> clip) {
        auto* source = Child(parent, name, {})->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1.f;
        source->clip = std::move(clip);
        return source;
    }

    // Rewrites the three inputs before each step and leaves brakeInput alone, so a pedal value set
    // by the test beforehand stays in force. A duration of 0.02 runs exactly one step, which the
    // frame-by-frame loops below use.
    void Hold(float seconds, float throttle, float steer = 0.f, float handbrake = 0.f) {
        for (float t = 0.f; t < seconds; t += 0.02f) {
            vehicle->throttleInput = throttle;
            vehicle->steerInput = steer;
            vehicle->handbrakeInput = handbrake;
            Step();
        }
    }

    // Counts by clip name over everything recorded since the test began or since `played` was last
    // cleared, whichever source played it.
    int Played(const std::string& clip) const {
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }

    // Declared before the engine whose output writes into it: members are destroyed in reverse
    // order, so the list outlives the writer.
    std::vector<std::string> played;
    AudioEngine audio{std::make_unique<testing::RecordingAudio>(played)};
    // The surface type is what separates these two: hard ground squeals and gives the hard impact
    // clip, soft ground stays quiet and gives the soft one.
    std::shared_ptr<PhysicMaterial> asphalt = PhysicMaterial::Make("Asphalt", SurfaceType::Hard);
    std::shared_ptr<PhysicMaterial> grass = PhysicMaterial::Make("Grass", SurfaceType::Soft, 0.6f);
    GameObject* ground = nullptr;
    VehicleController* vehicle = nullptr;
};

// Walks one coach through off, on, off and then headlights on. The click count is cumulative, so 1
// and then 2 prove one click per change, and the last 2 shows that switching the headlights
// changes the same lamps silently.
TEST_F(VehicleSound, HandBrakeLightsTheBrakeLampsAndClicksAtEachChange) {
    V* m = Coach(false);
    // Reads the material anew at each call, because the manager swaps it while the coach runs.
    auto look = [m] { return m->LampuBelakang->sharedMaterial(); };
    Hold(0.1f, 0.f);
    EXPECT_EQ(look(), m->LampuMati) << "headlights off: the rear lamps are dark";
    EXPECT_FALSE(m->LampuNyalaBelakang->activeSelf());
    EXPECT_EQ(Played("rem"), 0);

    Hold(0.1f, 0.f, 0.f, 1.f);
    EXPECT_EQ(look(), m->LampuMerah);
    EXPECT_EQ(m->LampuBelakangG->sharedMaterial(), m->LampuMerah);
    EXPECT_TRUE(m->LampuNyalaBelakang->activeSelf());
    EXPECT_EQ(Played("rem"), 1) << "once when applied, not every frame";

    Hold(0.1f, 0.f);
    EXPECT_EQ(look(), m->LampuMati);
    EXPECT_FALSE(m->LampuNyalaBelakang->activeSelf());
    EXPECT_EQ(Played("rem"), 2) << "and once when released";

    HeadlightsFlag::on = true;
    Hold(0.1f, 0.f);
    EXPECT_EQ(look(), m->LampuMerah) << "headlights on: the tail light";
    EXPECT_TRUE(m->LampuNyalaBelakang->activeSelf());
    EXPECT_TRUE(m->LampuOn);
    EXPECT_EQ(Played("rem"), 2);
}

// The click and the lamps treat 0.1 differently. For the click, 0.1 already means released, so the
// second sound comes here. The lamps go dark only below 0.1, so at exactly 0.1 they keep the red
// they had. Going on to 0.05 then darkens them without a third click, because the released state
// has not changed.
TEST_F(VehicleSound, HandBrakeAtExactlyTheThresholdCountsAsReleasedButKeepsTheLampsRed) {
    V* m = Coach(false);
    Hold(0.1f, 0.f, 0.f, 1.f);
    ASSERT_TRUE(m->m_prevBrakes);
    Hold(0.1f, 0.f, 0.f, 0.1f);
    EXPECT_FALSE(m->m_prevBrakes);
    EXPECT_EQ(Played("rem"), 2);
    EXPECT_EQ(m->LampuBelakang->sharedMaterial(), m->LampuMerah)
        << "not put back while the hand brake rests at 0.1";
    Hold(0.1f, 0.f, 0.f, 0.05f);
    EXPECT_EQ(m->LampuBelakang->sharedMaterial(), m->LampuMati);
    EXPECT_EQ(Played("rem"), 2);
}

// The brake pedal and reverse light the rear lamps frame by frame beside the hand brake,
// which alone clicks the relay.
TEST_F(VehicleSound, BrakePedalAndReverseLightTheRearLampsWithoutAClick) {
    V* m = Coach(false);
    // Coach leaves the white reverse material unset, so it is supplied here before the first step.
    m->LampuPutih = std::make_shared<Material>(nullptr, "LampuPutih");
    struct Case {
        const char* what;
        float handbrake, brake, throttle;
        const char* rear;
        const char* rearG;
        bool light;
    };
    // The rows run in order on one coach, so each also tests the change from the row before it.
    // White wins over red on the first lamp, while the second lamp and the light object follow
    // braking alone. The coach is kinematic, so the reverse lamp answers to negative throttle and
    // not to motion. The hand brake goes on in the sixth row, stays on in the seventh and is let
    // go in the eighth: two clicks.
    const Case cases[] = {
        {"nothing pressed", 0.f, 0.f, 0.f, "LampuMati", "LampuMati", false},
        {"brake pedal", 0.f, 0.8f, 0.f, "LampuMerah", "LampuMerah", true},
        {"pedal released", 0.f, 0.f, 0.f, "LampuMati", "LampuMati", false},
        {"reversing", 0.f, 0.f, -0.6f, "LampuPutih", "LampuMati", false},
        {"braking in reverse", 0.f, 0.5f, -0.6f, "LampuPutih", "LampuMerah", true},
        {"hand brake in reverse", 1.f, 0.f, -0.6f, "LampuPutih", "LampuMerah", true},
        {"hand brake alone", 1.f, 0.f, 0.f, "LampuMerah", "LampuMerah", true},
        {"all released", 0.f, 0.f, 0.f, "LampuMati", "LampuMati", false},
    };
    for (const Case& c : cases) {
        // Set outside Hold, which does not write the brake pedal; it keeps this value for all the
        // steps of the row.
        vehicle->brakeInput = c.brake;
        Hold(0.1f, c.throttle, 0.f, c.handbrake);
        EXPECT_EQ(m->LampuBelakang->sharedMaterial()->name(), c.rear) << c.what;
        EXPECT_EQ(m->LampuBelakangG->sharedMaterial()->name(), c.rearG) << c.what;
        EXPECT_EQ(m->LampuNyalaBelakang->activeSelf(), c.light) << c.what;
    }
    EXPECT_EQ(Played("rem"), 2) << "only the hand brake clicks";
}

// Follows pitch through the change from first to second gear. The gear switches within one frame,
// but the rpm behind the pitch is damped, so the drop is measured half a second later and not on
// the frame of the change.
TEST_F(VehicleSound, EngineNoteClimbsThroughTheSimulatedGearsAndDropsAtEachChange) {
    V* m = Coach(true);
    EXPECT_TRUE(vehicle->processContacts);
    EXPECT_TRUE(vehicle->computeExtendedTireData);
    // Lets the coach settle on its wheels with no throttle, so that the pitch and volume read next
    // are those of idling.
    Hold(1.f, 0.f);
    AudioSource* engine = m->engine.audioSource.get();
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_TRUE(engine->loop);
    EXPECT_EQ(m->simulatedGear(), 0);
    EXPECT_NEAR(engine->pitch, m->engine.idlePitch, 0.02f) << "idling";
    const float idleVolume = engine->volume;

    // Full throttle until the simulated gearbox leaves first gear.
    float peak = 0.f, pitchBefore = 0.f;
    // Ends on the first frame in second gear, or after 2000 steps of 0.02, which is 40 seconds, if
    // that gear is never reached; the assertion after the loop tells the two apart.
    for (int frame = 0; frame < 50 * 40 && m->simulatedGear() < 2; ++frame) {
        // Read before the step, so when the loop ends it holds the pitch of the last frame in
        // first gear, the high point from which the fall is measured.
        pitchBefore = engine->pitch;
        Hold(0.02f, 1.f);
        peak = std::max(peak, engine->pitch);
    }
    ASSERT_EQ(m->simulatedGear(), 2);
    // Must be read straight after the loop: this damping rate is the one chosen on the frame of an
    // up-shift.
    EXPECT_FLOAT_EQ(m->m_engineRpmDamp, m->engine.gearUpRpmRate);
    EXPECT_GT(peak, 1.2f) << "near the up-shift rpm";
    EXPECT_LE(peak, m->engine.maxPitch);
    // Over the next half second the rpm falls from the top of first to the foot of second.
    Hold(0.5f, 1.f);
    EXPECT_EQ(m->simulatedGear(), 2);
    EXPECT_LT(engine->pitch, pitchBefore - 0.3f);
    EXPECT_GT(engine->volume, idleVolume) << "louder on the throttle";
}

// Steering to one side turns the wheel the other way about its local z: full lock gives -210
// degrees and half lock to the opposite side gives 105.
TEST_F(VehicleSound, CabWheelTurnsHalfItsTravelAtFullLock) {
    V* m = Coach(true);
    GameObject* column = Child(vehicle->gameObject(), "Kemudi", {1, 2, 5});
    // The column is tilted to show that the wheel turns within its parent's frame; the comparison
    // uses the local rotation, which the 50 degrees do not enter.
    column->transform().SetLocalEulerAngles({50.f, 0.f, 0.f});
    GameObject* wheel = Child(*column, "Roda", {});
    m->steeringWheel = &wheel->transform();
    // The steer angle takes time to reach its limit, so two seconds pass before it is checked. The
    // wheel follows that angle.
    Hold(2.f, 0.f, 1.f);
    ASSERT_NEAR(vehicle->steerAngle(), vehicle->maxSteerAngle(), 0.01f);
    const Quaternion expected = Quaternion::Euler(0.f, 0.f, -210.f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // above 0.9999 means the two differ by less than about 1.6 degrees. The direction still
    // counts: +210 instead of -210 would give only 0.87.
    EXPECT_GT(std::fabs(Quaternion::Dot(wheel->transform().localRotation(), expected)), 0.9999f);
    Hold(2.f, 0.f, -0.5f);
    const Quaternion half = Quaternion::Euler(0.f, 0.f, 105.f);
    EXPECT_GT(std::fabs(Quaternion::Dot(wheel->transform().localRotation(), half)), 0.9999f);
}

// Drives a coach into a hard wall and then another into a soft one, and inspects the clone of the
// template that plays the clip. The wall's surface decides the clip, since the coach and the
// ground are the same in both cases.
TEST_F(VehicleSound, ImpactsPlayWhereTheyHappenHardOrSoft) {
    const struct {
        std::shared_ptr<PhysicMaterial> wall;
        const char* clip;
    } cases[] = {{asphalt, "hard"}, {grass, "soft"}};
    float x = 0.f;
    for (const auto& c : cases) {
        // The record still holds the first wall's sound when the second case starts, and that
        // would break the check that the other clip stays silent.
        played.clear();
        V* m = Coach(true, {x, 0.05f, 0});
        // One metre thick around z = 30, so its near face is at 29.5, the depth at which the sound
        // is expected.
        GameObject* wall = Box("Wall", {x, 1.5f, 30}, {6, 3, 1});
        wall->GetComponent<BoxCollider>()->SetSharedMaterial(c.wall);
        Hold(1.f, 0.f);
        // Clones are added under the template's parent, so its child count tells when one appears
        // and when it has gone.
        GameObject* sounds = &m->audioClipTemplate->transform().parent()->gameObject();
        const int before = sounds->transform().childCount();
        int found = 0;
        // Steps one frame at a time and stops at the first recorded sound, so the clone is still
        // there to be looked at. The limit is 600 steps, or 12 seconds.
        for (int frame = 0; frame < 50 * 12 && found == 0; ++frame) {
            Hold(0.02f, 0.6f);
            found = Played(c.clip);
        }
        ASSERT_GE(found, 1) << c.clip;
        EXPECT_EQ(Played(c.clip == std::string("hard") ? "soft" : "hard"), 0);
        ASSERT_GT(sounds->transform().childCount(), before) << "a clone of the template plays it";
        // A new child is appended, so the last one is the most recent clone.
        Transform& shot = *sounds->transform().GetChild(sounds->transform().childCount() - 1);
        EXPECT_NEAR(shot.position().z, 29.5f, 1.5f) << "at the front, where it hit";
        auto* source = shot.GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip->name(), c.clip);
        EXPECT_EQ(source->dopplerLevel, 0.f);
        // The calculated volume lies between 0.7 and 1 and the pitch between 0.3 and 0.6. The
        // bounds here leave 0.2 on either side for the random part, giving 0.5 to 1.2 and 0.1 to
        // 0.8.
        EXPECT_GE(source->volume, 0.5f - 1e-4f);
        EXPECT_LE(source->volume, 1.2f + 1e-4f);
        EXPECT_GE(source->pitch, 0.1f - 1e-4f);
        EXPECT_LE(source->pitch, 0.8f + 1e-4f);
        // Gone after its clip's length at its pitch.
        Step(static_cast<int>(source->clip->length() / source->pitch / 0.02f) + 3);
        EXPECT_EQ(sounds->transform().childCount(), before) << c.clip;
        // The old coach has to go before the next is made, since both would record into the same
        // list. Its wall stays, so the next case moves 40 m sideways.
        Object::DestroyImmediate(&m->gameObject());
        x += 40.f;
    }
}

// Calls the impact handler directly with a point, a velocity, the hard flag and no further object,
// so no collision is needed. With no template to clone, the new source hangs on the vehicle
// itself.
TEST_F(VehicleSound, WithoutATemplateAnImpactMakesItsOwnPositionalSource) {
    V* m = Coach(false);
    Object::DestroyImmediate(&m->audioClipTemplate->gameObject());
    // Also the index of the new child, as children are appended.
    const int before = m->transform().childCount();
    m->DoImpactAudio({{0.f, 1.f, 6.f}, {0.f, 0.f, -5.f}, true, nullptr});
    ASSERT_EQ(m->transform().childCount(), before + 1);
    Transform& shot = *m->transform().GetChild(before);
    EXPECT_EQ(shot.gameObject().name(), "One shot audio");
    EXPECT_NEAR(shot.position().z, 6.f, 1e-4f);
    auto* source = shot.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->spatialBlend, 1.f);
    EXPECT_EQ(Played("hard"), 1);

    // With all three volumes at zero the random part is zero too, so the first call is silenced by
    // its volume alone: its speed of 5 is well above the minimum. The second call comes in at
    // 0.05, below the minimum of 0.1.
    m->impacts.minVolume = m->impacts.maxVolume = m->impacts.randomVolume = 0.f;
    m->DoImpactAudio({{0.f, 1.f, 6.f}, {0.f, 0.f, -5.f}, true, nullptr});
    m->DoImpactAudio({{0.f, 1.f, 6.f}, {0.f, 0.f, -0.05f}, true, nullptr});
    EXPECT_EQ(Played("hard"), 1) << "too quiet, and too slow: nothing plays";
}

// The loop keeps playing throughout and only its volume changes, so silence is tested by volume
// and not by whether it plays.
TEST_F(VehicleSound, SkidLoopRisesOnHardGroundOnlyAndIdlesSilent) {
    const struct {
        std::shared_ptr<PhysicMaterial> surface;
        bool skids;
    } cases[] = {{asphalt, true}, {grass, false}};
    for (const auto& c : cases) {
        // The ground is shared by both cases, so its surface is swapped before the coach is put on
        // it.
        ground->GetComponent<BoxCollider>()->SetSharedMaterial(c.surface);
        V* m = Coach(true);
        Hold(1.f, 0.f);
        AudioSource* skid = m->wheels.skidAudioSource.get();
        EXPECT_TRUE(skid->isPlaying()) << "the loop runs silent while nothing skids";
        EXPECT_NEAR(skid->volume, 0.f, 1e-3f);
        // Knocked sideways: every tyre slides across the ground.
        vehicle->rigidbody()->SetVelocity({8.f, 0.f, 0.f});
        float loudest = 0.f;
        // The slide dies away, so the loudest moment within 50 steps is kept rather than the
        // volume at the end.
        for (int frame = 0; frame < 50; ++frame) {
            Step();
            loudest = std::max(loudest, skid->volume);
        }
        if (c.skids) {
            EXPECT_GT(loudest, 0.2f);
            EXPECT_LE(loudest, m->wheels.skidMaxVolume + 1e-4f);
        } else {
            EXPECT_LT(loudest, 1e-3f) << "soft ground makes no squeal";
        }
        Object::DestroyImmediate(&m->gameObject());
    }
}

// Takes away four sounds and drives on. Each gap must be reported once, however many frames meet
// it, and the rest of the manager must keep working without them.
TEST_F(VehicleSound, MissingSoundsAreSkippedWithOneWarningEach) {
    V* m = Coach(true);
    Object::DestroyImmediate(&m->engine.audioSource->gameObject());
    m->impacts.hardImpactAudioClip.reset();
    m->impacts.softImpactAudioClip.reset();
    m->soundRem.reset();
    // Marks the place in the log after the sounds are removed, so that just the lines written from
    // here on are counted.
    const std::uint64_t since = Log::lastNumber();
    // Hand brake on and then off makes two changes that would click, yet soundRem may account for
    // one warning only. The second, longer stretch lets the coach roll so that the gearbox has
    // something to follow.
    Hold(0.5f, 0.5f, 0.f, 1.f);
    Hold(1.5f, 0.5f);
    int warnings = 0;
    for (const LogLine& line : Log::Since(since))
        warnings += line.text.find("VehicleManager on 'Coach'") != std::string::npos;
    EXPECT_EQ(warnings, 4) << "engine source, two impact clips, soundRem";
    EXPECT_GT(m->m_wheelsRpm, 1.f) << "the gearbox still follows the wheels";
    EXPECT_GE(m->simulatedGear(), 1);
    m->DoImpactAudio({{0.f, 1.f, 6.f}, {0.f, 0.f, -5.f}, true, nullptr});
    EXPECT_EQ(Played("rem"), 0);
    EXPECT_EQ(Played("engine"), 0);
    EXPECT_EQ(Played("hard") + Played("soft"), 0);
}

}  // namespace
}  // namespace lintas
