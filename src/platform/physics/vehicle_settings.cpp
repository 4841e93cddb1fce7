// Vehicle presets and the data-file reader.
#include "platform/physics/vehicle_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Supplies complete parameter sets for three vehicles and lays values from a JSON object over such
// a set. The truck and minibus start from the coach and replace only what differs, so a change to
// the coach also reaches every field they leave alone. The reader works in place: the caller fills
// the settings first, usually from a preset, and each key found then overwrites one field. The
// helpers leave a field untouched when its key is absent, and log a warning when its value has the
// wrong form.
void Read(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        out = it->get<float>();
    } else {
        Log::Warning(std::string("Vehicle settings: '") + key + "' is not a number");
    }
}

// All three components are checked before any is written, so a bad entry cannot leave a
// half-changed vector.
void Read(const nlohmann::json& j, const char* key, Vector3& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() &&
        (*it)[2].is_number()) {
        out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    } else {
        Log::Warning(std::string("Vehicle settings: '") + key + "' is not [x, y, z]");
    }
}

// All or nothing: the list is replaced only if every entry is a positive number, because dropping
// one would renumber the gears after it.
void ReadRatios(const nlohmann::json& j, std::vector<float>& out) {
    auto it = j.find("forwardRatios");
    if (it == j.end()) return;
    std::vector<float> ratios;
    if (it->is_array())
        for (const auto& r : *it)
            if (r.is_number() && r.get<float>() > 0.f) ratios.push_back(r.get<float>());
    // A shorter result means an entry was rejected: [4.2, 0, 1.7] yields two ratios from three and
    // is refused. The empty check covers an empty list and a value that is not an array.
    if (ratios.empty() || ratios.size() != it->size()) {
        Log::Warning("Vehicle settings: 'forwardRatios' must list positive numbers");
        return;
    }
    out = ratios;
}

// Follows the same all-or-nothing rule as the gear ratios. Points keep the order of the file;
// nothing is sorted here.
void ReadCurve(const nlohmann::json& j, std::vector<TorquePoint>& out) {
    auto it = j.find("torqueCurve");
    if (it == j.end()) return;
    std::vector<TorquePoint> curve;
    if (it->is_array())
        for (const auto& p : *it)
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                curve.push_back({p[0].get<float>(), p[1].get<float>()});
    if (curve.empty() || curve.size() != it->size()) {
        Log::Warning("Vehicle settings: 'torqueCurve' must list [rpm, fraction] pairs");
        return;
    }
    out = curve;
}

}  // namespace

// A 12 m, 12 t coach: heavy, soft, governed to about 100 km/h.
VehicleSettings VehicleSettings::Coach() {
    // Mass, steering, brakes and drag are not set here: they come from the field defaults, which
    // already describe the coach.
    VehicleSettings s;
    s.engine.peakTorque = 950.f;
    s.engine.converterGain = 1.4f;
    s.wheel.radius = 0.52f;
    s.wheel.mass = 120.f;
    s.wheel.suspensionDistance = 0.25f;
    s.wheel.spring = 245000.f;
    s.wheel.damper = 19000.f;
    s.wheel.sidewaysGrip = 0.9f;
    s.wheel.rollInfluence = 0.3f;
    s.wheel.rollingResistance = 0.012f;
    return s;
}

VehicleSettings VehicleSettings::Truck() {
    // Wheel radius, wheel mass, grip, hand brake, anti-roll and the remaining engine values stay
    // the coach's.
    VehicleSettings s = Coach();
    s.mass = 10000.f;
    s.centerOfMass = {0.f, 1.0f, 0.3f};
    s.maxSteerAngle = 36.f;
    s.topSpeedKmh = 90.f;
    s.brakeTorque = 8000.f;
    s.dragArea = 6.5f;
    s.engine.peakTorque = 1100.f;
    // Replaces the whole list, so the number of gears is set here too.
    s.gearbox.forwardRatios = {4.2f, 2.6f, 1.7f, 1.25f, 0.95f, 0.78f};
    s.gearbox.finalDrive = 6.2f;
    s.wheel.spring = 220000.f;
    s.wheel.damper = 17000.f;
    return s;
}

VehicleSettings VehicleSettings::Minibus() {
    // A much lighter vehicle, so nearly every group is overridden; the tyre grip and rolling
    // resistance are still the coach's.
    VehicleSettings s = Coach();
    s.mass = 3200.f;
    s.centerOfMass = {0.f, 0.65f, 0.f};
    s.maxSteerAngle = 34.f;
    s.steerSpeed = 110.f;
    s.highSpeedSteerFraction = 0.3f;
    s.topSpeedKmh = 115.f;
    s.brakeTorque = 2300.f;
    s.handbrakeTorque = 3500.f;
    s.dragArea = 2.4f;
    s.antiRoll = 45000.f;
    s.engine.idleRpm = 750.f;
    s.engine.maxRpm = 4200.f;
    s.engine.peakTorque = 330.f;
    s.engine.launchRpm = 2000.f;
    s.engine.inertia = 0.25f;
    // Pairs of rpm and torque fraction. The end points match idleRpm and maxRpm above, so change
    // them together.
    s.engine.torqueCurve = {{750.f, 0.6f}, {1800.f, 0.95f}, {2600.f, 1.f}, {4200.f, 0.8f}};
    s.gearbox.forwardRatios = {3.6f, 2.1f, 1.4f, 1.0f, 0.8f};
    s.gearbox.reverseRatio = 3.8f;
    // In top gear the overall ratio is 0.8 x 4.3 = 3.44. At 115 km/h a 0.36 m wheel turns at about
    // 847 rpm and the engine at about 2900, well below its maximum.
    s.gearbox.finalDrive = 4.3f;
    // The two shift points must lie far enough apart for the widest gear step. Going from 3.6 to
    // 2.1 at 3600 rpm drops the engine to 2100, still above the 1700 for shifting down; closer
    // limits could make the gearbox shift back and forth.
    s.gearbox.shiftUpRpm = 3600.f;
    s.gearbox.shiftDownRpm = 1700.f;
    s.gearbox.shiftTime = 0.25f;
    s.wheel.radius = 0.36f;
    s.wheel.mass = 30.f;
    s.wheel.suspensionDistance = 0.2f;
    s.wheel.spring = 70000.f;
    s.wheel.damper = 6500.f;
    s.wheel.rollInfluence = 0.4f;
    return s;
}

// Names match exactly, including case. The output is replaced as a whole even for an unknown name,
// so load the preset before reading a data file over it.
bool VehicleSettings::Preset(const std::string& name, VehicleSettings& out) {
    if (name == "coach") {
        out = Coach();
    } else if (name == "truck") {
        out = Truck();
    } else if (name == "minibus") {
        out = Minibus();
    } else {
        out = Coach();
        return false;
    }
    return true;
}

// With {"mass": 9000, "engine": {"peakTorque": 1000}} over the coach, only those two fields
// change. Keys not listed here are ignored. This fills the struct only; a running vehicle takes
// the values through ApplySettings.
void ReadVehicleSettings(const nlohmann::json& j, VehicleSettings& s) {
    if (!j.is_object()) {
        Log::Warning("Vehicle settings: expected an object");
        return;
    }
    Read(j, "mass", s.mass);
    Read(j, "centerOfMass", s.centerOfMass);
    Read(j, "maxSteerAngle", s.maxSteerAngle);
    Read(j, "steerSpeed", s.steerSpeed);
    Read(j, "highSpeedSteerFraction", s.highSpeedSteerFraction);
    Read(j, "topSpeedKmh", s.topSpeedKmh);
    Read(j, "brakeTorque", s.brakeTorque);
    Read(j, "handbrakeTorque", s.handbrakeTorque);
    Read(j, "dragArea", s.dragArea);
    Read(j, "downforce", s.downforce);
    Read(j, "antiRoll", s.antiRoll);
    Read(j, "hardImpactSpeed", s.hardImpactSpeed);
    // Each nested section is optional, and one that is not an object is passed over whole. The
    // sections are independent, so a file may give just one of them.
    if (auto e = j.find("engine"); e != j.end() && e->is_object()) {
        Read(*e, "idleRpm", s.engine.idleRpm);
        Read(*e, "maxRpm", s.engine.maxRpm);
        Read(*e, "peakTorque", s.engine.peakTorque);
        Read(*e, "launchRpm", s.engine.launchRpm);
        Read(*e, "converterGain", s.engine.converterGain);
        Read(*e, "engineBraking", s.engine.engineBraking);
        Read(*e, "inertia", s.engine.inertia);
        ReadCurve(*e, s.engine.torqueCurve);
    }
    if (auto g = j.find("gearbox"); g != j.end() && g->is_object()) {
        ReadRatios(*g, s.gearbox.forwardRatios);
        Read(*g, "reverseRatio", s.gearbox.reverseRatio);
        Read(*g, "finalDrive", s.gearbox.finalDrive);
        Read(*g, "efficiency", s.gearbox.efficiency);
        Read(*g, "shiftUpRpm", s.gearbox.shiftUpRpm);
        Read(*g, "shiftDownRpm", s.gearbox.shiftDownRpm);
        Read(*g, "shiftTime", s.gearbox.shiftTime);
    }
    if (auto w = j.find("wheel"); w != j.end() && w->is_object()) {
        Read(*w, "radius", s.wheel.radius);
        Read(*w, "mass", s.wheel.mass);
        Read(*w, "suspensionDistance", s.wheel.suspensionDistance);
        Read(*w, "spring", s.wheel.spring);
        Read(*w, "damper", s.wheel.damper);
        Read(*w, "forwardGrip", s.wheel.forwardGrip);
        Read(*w, "sidewaysGrip", s.wheel.sidewaysGrip);
        Read(*w, "rollInfluence", s.wheel.rollInfluence);
        Read(*w, "rollingResistance", s.wheel.rollingResistance);
    }
}

}  // namespace lintas
