// Per-vehicle driving parameters: mass and balance, steering, engine and gearbox, brakes,
// air drag, anti-roll and the wheels' set-up, with presets for the coach, the truck and the
// minibus and a reader for vehicle data files (any key left out keeps the preset's value).
// Depends on drivetrain.h, wheel_solver.h and nlohmann-json.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "platform/physics/drivetrain.h"
#include "platform/physics/wheel_solver.h"

namespace lintas {

// Field defaults are the coach's body; Coach() adds its engine and wheels.
struct VehicleSettings {
    float mass = 12000.f;                  // kg
    Vector3 centerOfMass{0.f, 0.9f, 0.f};  // object frame; origin on the ground mid-wheelbase
    float maxSteerAngle = 38.f;            // degrees at the front wheels, at a standstill
    float steerSpeed = 70.f;               // degrees per second the front wheels turn
    float highSpeedSteerFraction = 0.25f;  // of the maximum that is left at 100 km/h
    float topSpeedKmh = 100.f;             // the throttle is cut above this
    float brakeTorque = 10000.f;           // N m per wheel at full brake
    float handbrakeTorque = 25000.f;       // N m per hand-brake wheel: locks at speed
    float dragArea = 5.5f;                 // drag coefficient x frontal area, m^2
    float downforce = 0.f;                 // N per (m/s)^2
    float antiRoll = 120000.f;             // N per metre of travel difference on an axle
    float hardImpactSpeed = 0.1f;          // m/s into the obstacle before a hit is reported
    EngineSettings engine;
    GearboxSettings gearbox;
    WheelSettings wheel;

    static VehicleSettings Coach();
    static VehicleSettings Truck();
    static VehicleSettings Minibus();
    // "coach", "truck" or "minibus"; false for anything else (the coach is returned).
    static bool Preset(const std::string& name, VehicleSettings& out);
};

// Reads over the values already in `out`; logs and skips values of the wrong type.
void ReadVehicleSettings(const nlohmann::json& data, VehicleSettings& out);

}  // namespace lintas
