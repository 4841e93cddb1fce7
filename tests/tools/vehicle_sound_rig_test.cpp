// Each garage vehicle's sound fittings and its engine loop: every source and clip set, the
// settings sized to the vehicle, and loops whose note and timbre match the engine.
#include <gtest/gtest.h>

#include <cmath>

#include "content/cab_steering_wheel.h"
#include "content/vehicle_model.h"
#include "content/vehicle_sound_rig.h"
#include "content_fixture.h"
#include "map_fixture.h"

namespace lintas::content {
namespace {

using fixture::Catalog;

// Share of the loop's energy left after a first-difference (a rough high-pass).
double Brightness(const std::vector<float>& x) {
    double all = 0, edge = 0;
    for (size_t i = 1; i < x.size(); ++i) {
        all += x[i] * x[i];
        edge += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    }
    return edge / all;
}

// Power of the one-second loop at a whole frequency (its DFT bin).
double PowerAt(const std::vector<float>& x, int hz, int rate) {
    double re = 0, im = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double a = 6.283185307179586 * hz * static_cast<double>(i) / rate;
        re += x[i] * std::cos(a);
        im += x[i] * std::sin(a);
    }
    return re * re + im * im;
}

TEST(VehicleSoundRig, EveryVehicleSetsItsSourcesClipsAndCabWheel) {
    for (size_t i = 0; i < Catalog().size(); ++i) {
        const VehicleSpec& v = Catalog()[i];
        const VehicleModel model = BuildVehicleModel(v, static_cast<int>(i));
        const nlohmann::json& m = *model.root.FindComponent("VehicleManager");
        EXPECT_EQ(m["engine"]["audioSource"]["ref"], "Suara/Mesin") << v.name;
        EXPECT_EQ(m["wheels"]["skidAudioSource"]["ref"], "Suara/Ban");
        EXPECT_EQ(m["audioClipTemplate"]["ref"], "Suara/SekaliPutar");
        EXPECT_EQ(m["impacts"]["hardImpactAudioClip"], "sounds/impact_hard.wav");
        EXPECT_EQ(m["impacts"]["softImpactAudioClip"], "sounds/impact_soft.wav");
        EXPECT_EQ(m["soundRem"], "sounds/lamp_click.wav");
        const nlohmann::json& engine = *model.root.Find("Suara/Mesin")->FindComponent("AudioSource");
        EXPECT_EQ(engine["clip"], "sounds/" + EngineClipFile(static_cast<int>(i)));
        EXPECT_EQ(engine["loop"], true);
        EXPECT_EQ(engine["playOnAwake"], false) << "the engine starts with the vehicle's audio";
        EXPECT_EQ(model.root.Find("Suara/SekaliPutar")->FindComponent("AudioSource")->contains("clip"), false)
            << "the template plays only what it is given";
        EXPECT_EQ(m["steeringWheel"]["ref"], "Kemudi/Roda");
        EXPECT_NE(model.root.Find("Kemudi/Roda")->FindComponent("MeshFilter"), nullptr);
    }
}

TEST(VehicleSoundRig, ACoachIdlesAndRevsLowerThanTheMinibusAndItsGearsSpanMoreRoad) {
    const EngineSound minibus = EngineSoundFor(Catalog()[0]);
    const EngineSound coach = EngineSoundFor(Catalog()[3]);
    EXPECT_LT(coach.idleRpm, minibus.idleRpm);
    EXPECT_LT(coach.maxRpm, minibus.maxRpm);
    EXPECT_LT(coach.gearUpRpm, minibus.gearUpRpm);
    for (const VehicleSpec& v : Catalog()) {
        const EngineSound e = EngineSoundFor(v);
        EXPECT_EQ(e.gears, static_cast<int>(v.gearbox.forwardRatios.size())) << v.name;
        EXPECT_LT(e.gearDownRpm, e.gearUpRpm);
        EXPECT_LT(e.idleRpm, e.gearDownRpm);
        // First gear ends where the real first gear reaches its shift point.
        const double simulated = (e.gearUpRpm - e.idleRpm) / e.wheelsToEngineRatio;
        const double real = v.gearbox.shiftUpRpm / (v.gearbox.forwardRatios[0] * v.gearbox.finalDrive);
        EXPECT_NEAR(simulated, real, real * 1e-6) << v.name;
        EXPECT_GT(e.ReferenceRpm(), e.idleRpm);
        EXPECT_LT(e.ReferenceRpm(), e.maxRpm);
    }
}

TEST(VehicleSoundRig, EngineLoopsSoundTheirFiringRateAndDieselsKnock) {
    for (size_t i = 0; i < Catalog().size(); ++i) {
        const VehicleSpec& v = Catalog()[i];
        const EngineVoice voice = EngineVoiceFor(v, static_cast<int>(i));
        EXPECT_EQ(voice.diesel, v.kind != "minibus") << v.name;
        const Sound loop = SynthEngineLoop(voice);
        ASSERT_EQ(loop.samples.size(), static_cast<size_t>(loop.sampleRate)) << "one second";
        // At pitch 1 the loop fires as the engine does at its reference rpm: a strong line
        // there, against the noise floor half a cycle's rate beside it.
        const int firing = voice.cycleHz * v.cylinders;
        EXPECT_NEAR(firing, EngineSoundFor(v).ReferenceRpm() / 120.0 * v.cylinders, v.cylinders * 0.5) << v.name;
        EXPECT_GT(PowerAt(loop.samples, firing, loop.sampleRate),
                  20 * PowerAt(loop.samples, firing + voice.cycleHz / 2, loop.sampleRate))
            << v.name;
    }
    const Sound petrol = SynthEngineLoop(EngineVoiceFor(Catalog()[0], 0));
    const Sound diesel = SynthEngineLoop(EngineVoiceFor(Catalog()[3], 3));
    EXPECT_GT(Brightness(diesel.samples), 1.5 * Brightness(petrol.samples))
        << "the diesel's combustion knock is sharper";
}

TEST(CabSteeringWheel, RimFacesTheDriverAndTheHubSitsOnTheColumn) {
    const Mesh wheel = BuildSteeringWheel(0.24);
    const std::array<float, 6> b = wheel.Bounds();
    EXPECT_NEAR(b[0], -0.24f - 0.0276f, 0.005f);  // rim's outer edge
    EXPECT_NEAR(b[3], 0.24f + 0.0276f, 0.005f);
    EXPECT_LT(b[5] - b[2], 0.12f) << "flat along its column";
}

}  // namespace
}  // namespace lintas
