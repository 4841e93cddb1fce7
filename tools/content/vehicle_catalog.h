// The garage's vehicle catalog (assets/vehicles.json): names, prices, sizes, physics
// parameters and fittings of the six player vehicles, in garage order, plus where each
// fitting sits on the body. Depends on nlohmann-json.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lintas::content {

using Vec3 = std::array<double, 3>;  // x right, y up, z forward, metres from the body centre

struct TorquePoint {
    double rpm = 0.0;
    double fraction = 0.0;
};

struct EngineSpec {
    double idleRpm = 0.0;
    double maxRpm = 0.0;
    double peakTorque = 0.0;
    double launchRpm = 0.0;
    double converterGain = 1.0;
    double engineBraking = 0.0;
    double inertia = 0.0;  // kg m², engine and flywheel
    std::vector<TorquePoint> torqueCurve;
};

struct GearboxSpec {
    std::vector<double> forwardRatios;
    double reverseRatio = 0.0;
    double finalDrive = 0.0;
    double efficiency = 1.0;
    double shiftUpRpm = 0.0;
    double shiftDownRpm = 0.0;
    double shiftTime = 0.0;
};

struct WheelSpec {
    double radius = 0.0;
    double mass = 0.0;
    double suspensionDistance = 0.0;
    double spring = 0.0;
    double damper = 0.0;
    double forwardGrip = 1.0;
    double sidewaysGrip = 1.0;
};

struct Axle {
    double z = 0.0;
    bool steer = false;
    bool drive = false;
    bool twin = false;  // paired rear tyres
};

// A fitting's place on the body. Doors sit at their hinge so they turn about it.
struct Fitting {
    std::string name;  // the VehicleManager field it fills
    Vec3 position{};
    Vec3 size{};       // box the part occupies; zero for a placeholder
    std::string kind;  // door: swing, sliding, hatch, luggage, tailgate; lamp colour; ...
    bool present = true;
};

struct VehicleSpec {
    std::string name;
    int price = 0;
    std::string kind;  // minibus, bus, truck
    Vec3 size{};       // width, height, length
    double groundClearance = 0.0;
    double mass = 0.0;
    Vec3 centerOfMass{};
    double topSpeed = 0.0;  // km/h
    double brakeTorque = 0.0;
    double maxSteer = 0.0;  // degrees
    EngineSpec engine;
    GearboxSpec gearbox;
    WheelSpec wheel;
    std::vector<Axle> axles;
    std::map<std::string, std::string> doors;  // Pintu field -> door kind
    bool angkotDoors = false;
    bool strobe = false;
    int wipers = 0;
    double viewDistance = 10.0;
    double viewHeight = 3.5;
    std::array<double, 3> liveryBody{};
    std::array<double, 3> liveryStripe{};
    int cylinders = 4;

    [[nodiscard]] double width() const { return size[0]; }
    [[nodiscard]] double height() const { return size[1]; }
    [[nodiscard]] double length() const { return size[2]; }
    // Speed the gearing allows at the governed rpm in top gear, km/h.
    [[nodiscard]] double GearedTopSpeed() const;
    // Wheel centres, left then right per axle (twin tyres count once).
    [[nodiscard]] std::vector<Vec3> WheelPositions() const;
    // Every fitting the vehicle's VehicleManager names, with placeholders for missing ones.
    [[nodiscard]] std::vector<Fitting> Fittings() const;
    // The driver's eye: right-hand seat, as the traffic keeps left.
    [[nodiscard]] Vec3 DriverView() const;
};

struct CatalogLoadResult {
    std::vector<VehicleSpec> vehicles;
    std::string error;  // empty on success
};

// Parses the catalog and checks what the game relies on: six vehicles, the first a free
// minibus, axles under the body, gearing that reaches the top speed.
CatalogLoadResult ParseVehicleCatalog(const std::string& text);
CatalogLoadResult LoadVehicleCatalog(const std::filesystem::path& file);

// The four door fields every vehicle's VehicleManager sets.
inline constexpr std::array<const char*, 4> kDoorFields = {"PintuKiri", "PintuKanan", "PintuAtas",
                                                            "PintuBawah"};

}  // namespace lintas::content
