// The player vehicle's sound fittings: the engine and skid sources and the one-shot template
// below a "Suara" object, and the VehicleManager settings that drive them, sized per vehicle
// (a coach idles and revs lower than a minibus and its gears cover more road speed). The
// engine loop is synthesized at the rpm its pitch 1 stands for, so pitch follows rpm.
// Depends on vehicle_catalog.h, scene_node.h and sound_synth.h.
#pragma once

#include <nlohmann/json.hpp>

#include "content/scene_node.h"
#include "content/sound_synth.h"
#include "content/vehicle_catalog.h"

namespace lintas::content {

struct EngineSound {
    double idleRpm = 0, maxRpm = 0;
    double idlePitch = 0, maxPitch = 0;
    double gearUpRpm = 0, gearDownRpm = 0;
    double wheelsToEngineRatio = 0;
    double throttleRpmBoost = 0;
    int gears = 0;
    // The engine rpm heard at pitch 1.
    [[nodiscard]] double ReferenceRpm() const;
};

[[nodiscard]] EngineSound EngineSoundFor(const VehicleSpec& vehicle);
// The loop's recipe for vehicle `index`: diesel for buses and trucks, petrol for the minibus.
[[nodiscard]] EngineVoice EngineVoiceFor(const VehicleSpec& vehicle, int index);
// The engine loop's file, relative to the content folder.
[[nodiscard]] std::string EngineClipFile(int index);

// Adds "Suara" with its sources under `root` and the sound settings to `manager`.
void AddVehicleSound(const VehicleSpec& vehicle, int index, SceneNode& root, nlohmann::json& manager);

}  // namespace lintas::content
