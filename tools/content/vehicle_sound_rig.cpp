// Where the sources sit, and the engine settings from the catalog's engine and gearbox.
#include "content/vehicle_sound_rig.h"

#include <algorithm>
#include <cmath>

namespace lintas::content {
namespace {

using nlohmann::json;

bool Diesel(const VehicleSpec& v) { return v.kind != "minibus"; }

// The engine sits at the front of the minibus and the truck, at the back of the buses.
Vec3 EnginePosition(const VehicleSpec& v) {
    const double z = v.kind == "bus" ? -v.length() / 2 + 1.2 : v.length() / 2 - 0.9;
    return {0, v.groundClearance + 0.6, z};
}

json Source(const std::string& clip, bool loop, double minDistance) {
    json source = {{"playOnAwake", false}, {"loop", loop}, {"spatialBlend", 1.0},
                   {"minDistance", minDistance}, {"maxDistance", 400.0}, {"volume", 0.0}};
    if (!clip.empty()) source["clip"] = ClipAsset(clip);
    return source;
}

json SourceRef(const std::string& child) {
    return {{"ref", "Suara/" + child}, {"component", "AudioSource"}};
}

}  // namespace

double EngineSound::ReferenceRpm() const {
    return idleRpm + (1.0 - idlePitch) / (maxPitch - idlePitch) * (maxRpm - idleRpm);
}

EngineSound EngineSoundFor(const VehicleSpec& v) {
    EngineSound e;
    e.idleRpm = v.engine.idleRpm;
    e.maxRpm = v.engine.maxRpm;
    // Pitch follows rpm but over a narrower range than the engine's own, so the loop neither
    // drones at idle nor whines at the governor.
    e.idlePitch = Diesel(v) ? 0.6 : 0.5;
    e.maxPitch = Diesel(v) ? 1.7 : 2.0;
    e.gearUpRpm = v.gearbox.shiftUpRpm;
    e.gearDownRpm = v.gearbox.shiftDownRpm;
    e.gears = static_cast<int>(v.gearbox.forwardRatios.size());
    // First gear ends at the road speed the real first gear reaches its shift point at.
    const double firstGear = v.gearbox.forwardRatios.empty() ? 1.0 : v.gearbox.forwardRatios.front();
    e.wheelsToEngineRatio = (e.gearUpRpm - e.idleRpm) * firstGear * v.gearbox.finalDrive / e.gearUpRpm;
    e.throttleRpmBoost = 0.1 * (e.maxRpm - e.idleRpm);
    return e;
}

EngineVoice EngineVoiceFor(const VehicleSpec& vehicle, int index) {
    const EngineSound e = EngineSoundFor(vehicle);
    EngineVoice voice;
    voice.cylinders = vehicle.cylinders;
    voice.diesel = Diesel(vehicle);
    // A four-stroke cycle takes two turns; a whole number of cycles a second loops cleanly.
    voice.cycleHz = std::max(2, static_cast<int>(std::lround(e.ReferenceRpm() / 120.0)));
    voice.seed = 900 + static_cast<uint64_t>(index);
    return voice;
}

std::string EngineClipFile(int index) { return "engine_" + std::to_string(index) + ".wav"; }

void AddVehicleSound(const VehicleSpec& v, int index, SceneNode& root, json& manager) {
    SceneNode& sound = root.AddChild("Suara");
    // Heard at full strength out to the chase camera's distance, then falling away.
    SceneNode& engine = sound.AddChild("Mesin");
    engine.position = EnginePosition(v);
    engine.AddComponent("AudioSource") = Source(EngineClipFile(index), true, v.viewDistance + 2.0);
    SceneNode& skid = sound.AddChild("Ban");
    skid.position = {0, 0.3, 0};
    skid.AddComponent("AudioSource") = Source("skid.wav", true, v.viewDistance);
    SceneNode& oneShot = sound.AddChild("SekaliPutar");
    oneShot.position = {0, 0.5, v.length() / 2 - 1.0};  // the lamp relay sits at the dash
    json& shot = oneShot.AddComponent("AudioSource") = Source("", false, v.viewDistance);
    shot["volume"] = 1.0;

    const EngineSound e = EngineSoundFor(v);
    manager["engine"] = {{"audioSource", SourceRef("Mesin")},
                         {"idleRpm", e.idleRpm},
                         {"idlePitch", e.idlePitch},
                         {"maxRpm", e.maxRpm},
                         {"maxPitch", e.maxPitch},
                         {"throttleRpmBoost", e.throttleRpmBoost},
                         {"wheelsToEngineRatio", e.wheelsToEngineRatio},
                         {"gears", e.gears},
                         {"gearDownRpm", e.gearDownRpm},
                         {"gearUpRpm", e.gearUpRpm}};
    manager["wheels"] = {{"skidAudioSource", SourceRef("Ban")}};
    manager["impacts"] = {{"hardImpactAudioClip", ClipAsset("impact_hard.wav")},
                          {"softImpactAudioClip", ClipAsset("impact_soft.wav")}};
    manager["soundRem"] = ClipAsset("lamp_click.wav");
    manager["audioClipTemplate"] = SourceRef("SekaliPutar");
}

}  // namespace lintas::content
