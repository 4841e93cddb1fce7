// Reading and checking the vehicle catalog, and laying out each vehicle's fittings.
#include "content/vehicle_catalog.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace lintas::content {

namespace {

using nlohmann::json;

// Turns the catalog's JSON text into checked vehicle records and derives top speed, wheel centres,
// the driver's eye and the fittings from them. Loading hands the file's text to the parser, which
// reads the entries in order, checks their count and the first one, then checks each on its own.
// JSON errors and broken rules travel as exceptions and come back as an error text with an empty
// list, so a caller gets the whole garage or nothing. The derived values are worked out afresh on
// each call.
constexpr size_t kGarageSize = 6;

// Its own type lets ParseVehicleCatalog turn broken catalog rules into an error text without also
// catching other runtime errors.
struct CatalogError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Vec3 ReadVec3(const json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

EngineSpec ReadEngine(const json& j) {
    EngineSpec e;
    e.idleRpm = j.at("idleRpm");
    e.maxRpm = j.at("maxRpm");
    e.peakTorque = j.at("peakTorque");
    e.launchRpm = j.at("launchRpm");
    e.converterGain = j.at("converterGain");
    e.engineBraking = j.at("engineBraking");
    e.inertia = j.at("inertia");
    // Each point is an [rpm, fraction] pair kept in file order; nothing is sorted here, and Check
    // refuses a curve that does not rise.
    for (const json& p : j.at("torqueCurve")) e.torqueCurve.push_back({p.at(0), p.at(1)});
    return e;
}

GearboxSpec ReadGearbox(const json& j) {
    GearboxSpec g;
    g.forwardRatios = j.at("forwardRatios").get<std::vector<double>>();
    g.reverseRatio = j.at("reverseRatio");
    g.finalDrive = j.at("finalDrive");
    g.efficiency = j.at("efficiency");
    g.shiftUpRpm = j.at("shiftUpRpm");
    g.shiftDownRpm = j.at("shiftDownRpm");
    g.shiftTime = j.at("shiftTime");
    return g;
}

WheelSpec ReadWheel(const json& j) {
    WheelSpec w;
    w.radius = j.at("radius");
    w.mass = j.at("mass");
    w.suspensionDistance = j.at("suspensionDistance");
    w.spring = j.at("spring");
    w.damper = j.at("damper");
    // Only the two grips may be left out: value() falls back to 1.0, while at() above throws on a
    // missing key.
    w.forwardGrip = j.value("forwardGrip", 1.0);
    w.sidewaysGrip = j.value("sidewaysGrip", 1.0);
    return w;
}

VehicleSpec ReadVehicle(const json& j) {
    VehicleSpec v;
    v.name = j.at("name");
    v.price = j.at("price");
    v.kind = j.at("kind");
    const json& size = j.at("size");
    v.size = {size.at("width"), size.at("height"), size.at("length")};
    v.groundClearance = j.at("groundClearance");
    v.mass = j.at("mass");
    v.centerOfMass = ReadVec3(j.at("centerOfMass"));
    v.topSpeed = j.at("topSpeed");
    v.brakeTorque = j.at("brakeTorque");
    v.maxSteer = j.at("maxSteer");
    v.engine = ReadEngine(j.at("engine"));
    v.gearbox = ReadGearbox(j.at("gearbox"));
    v.wheel = ReadWheel(j.at("wheel"));
    for (const json& a : j.at("axles")) {
        v.axles.push_back({a.at("z"), a.value("steer", false), a.value("drive", false), a.value("twin", false)});
    }
    v.doors = j.at("doors").get<std::map<std::string, std::string>>();
    v.angkotDoors = j.value("angkotDoors", false);
    v.strobe = j.value("strobe", false);
    v.wipers = j.value("wipers", 0);
    // The view object itself is required even though both its figures have defaults, so an empty
    // one gives 10.0 and 3.5.
    v.viewDistance = j.at("view").value("viewDistance", 10.0);
    v.viewHeight = j.at("view").value("viewHeight", 3.5);
    v.liveryBody = j.at("livery").at("body").get<std::array<double, 3>>();
    v.liveryStripe = j.at("livery").at("stripe").get<std::array<double, 3>>();
    v.cylinders = j.at("sound").value("cylinders", 4);
    return v;
}

void Require(bool ok, const VehicleSpec& v, const std::string& what) {
    if (!ok) throw CatalogError("vehicle " + v.name + ": " + what);
}

void Check(const VehicleSpec& v) {
    Require(v.width() > 0 && v.height() > 0 && v.length() > 0, v, "size must be positive");
    Require(v.mass > 0, v, "mass must be positive");
    Require(v.engine.inertia > 0, v, "engine inertia must be positive");
    // WheelPositions puts the wheel centre one radius up, so this limit keeps the top of the tyre
    // below the roof.
    Require(v.wheel.radius > 0 && v.wheel.radius < v.height() / 2, v, "wheel radius out of range");
    Require(v.axles.size() >= 2, v, "needs two axles");
    bool steers = false;
    bool drives = false;
    for (const Axle& a : v.axles) {
        // The whole tyre must fit, not just its centre: with length 10 and radius 0.5, z may run
        // from -4.5 to 4.5.
        Require(std::abs(a.z) + v.wheel.radius <= v.length() / 2, v, "an axle sticks out of the body");
        steers |= a.steer;
        drives |= a.drive;
    }
    Require(steers && drives, v, "needs a steering and a driven axle");
    // Must come before the top speed check, since GearedTopSpeed takes the last ratio and back()
    // on an empty vector is undefined.
    Require(!v.gearbox.forwardRatios.empty(), v, "needs forward gears");
    Require(!v.engine.torqueCurve.empty(), v, "needs a torque curve");
    for (size_t i = 1; i < v.engine.torqueCurve.size(); ++i) {
        Require(v.engine.torqueCurve[i].rpm > v.engine.torqueCurve[i - 1].rpm, v,
                "torque curve rpm must rise");
    }
    Require(v.engine.idleRpm < v.gearbox.shiftDownRpm && v.gearbox.shiftDownRpm < v.gearbox.shiftUpRpm &&
                v.gearbox.shiftUpRpm <= v.engine.maxRpm,
            v, "shift points must sit between idle and the governor");
    Require(v.GearedTopSpeed() >= v.topSpeed, v, "gearing cannot reach the top speed");
    // Fittings looks doors up by the kDoorFields names alone, so a misspelt field would otherwise
    // vanish without a word.
    for (const auto& [field, kind] : v.doors) {
        bool known = false;
        for (const char* name : kDoorFields) known |= field == name;
        Require(known, v, "unknown door field " + field);
    }
}

}  // namespace

double VehicleSpec::GearedTopSpeed() const {
    const double ratio = gearbox.forwardRatios.back() * gearbox.finalDrive;
    return engine.maxRpm * 2.0 * std::numbers::pi / 60.0 * wheel.radius / ratio * 3.6;
}

// Two entries per axle, in axle order; AddWheels relies on this to find a wheel's axle as index /
// 2.
std::vector<Vec3> VehicleSpec::WheelPositions() const {
    std::vector<Vec3> wheels;
    const double track = width() / 2 - 0.18;
    for (const Axle& a : axles) {
        wheels.push_back({-track, wheel.radius, a.z});
        wheels.push_back({track, wheel.radius, a.z});
    }
    return wheels;
}

Vec3 VehicleSpec::DriverView() const {
    const double eyeHeight = kind == "minibus" ? groundClearance + 1.25 : height() - 1.0;
    return {width() * 0.25, eyeHeight, length() / 2 - (kind == "minibus" ? 1.5 : 0.9)};
}

std::vector<Fitting> VehicleSpec::Fittings() const {
    const double w = width();
    const double l = length();
    const double h = height();
    const double lampY = groundClearance + 0.45;
    const double front = l / 2;
    const double rear = -l / 2;
    // Foot of the windscreen, where the wipers and their sound sit. The plain height rule would
    // put it at 1.89 on a 4.2 m double-decker, so two decks measure from the ground clearance
    // instead: 1.27 with a clearance of 0.3.
    const double screenBottom = kind == "minibus" ? groundClearance + 1.0
                                : h > 4.0             ? groundClearance + 0.97  // two decks
                                                      : h * 0.45;
    // The glass boxes are 0.04 deep and centred 0.01 outside the body's end, so they stand 0.03
    // proud of it. The light, flasher and sound entries have no box of their own and keep a zero
    // size.
    std::vector<Fitting> f = {
        {"LampuDepan", {0, lampY, front + 0.01}, {w - 0.4, 0.18, 0.04}, "white"},
        {"LampuBelakang", {0, lampY + 0.1, rear - 0.01}, {w - 0.4, 0.16, 0.04}, "red"},
        {"LampuBelakangG", {0, h - 0.3, rear - 0.01}, {w - 0.6, 0.1, 0.04}, "red"},
        {"LampuRetingKiri", {-w / 2 + 0.1, lampY, front + 0.01}, {0.16, 0.12, 0.04}, "amber"},
        {"LampuRetingKanan", {w / 2 - 0.1, lampY, front + 0.01}, {0.16, 0.12, 0.04}, "amber"},
        {"LampuRetingKiriG", {-w / 2 + 0.1, lampY + 0.3, rear - 0.01}, {0.16, 0.12, 0.04}, "amber"},
        {"LampuRetingKananG", {w / 2 - 0.1, lampY + 0.3, rear - 0.01}, {0.16, 0.12, 0.04}, "amber"},
        {"LampuNyalaDepan", {0, lampY, front + 0.3}, {}, "light"},
        {"LampuNyalaBelakang", {0, lampY + 0.1, rear - 0.3}, {}, "light"},
        {"LampuJauh", {0, lampY + 0.05, front + 0.4}, {}, "light"},
        {"Reting", {0, lampY, 0}, {}, "flasher"},
        {"SuaraWiper", {0, screenBottom, front - 0.2}, {}, "sound"},
    };
    // A missing strobe or wiper keeps its entry, with zero size and present false, so its
    // VehicleManager field still has an object to name.
    f.push_back({"StroboLamp", {0, h + 0.08, front - 0.4}, strobe ? Vec3{0.25, 0.15, 0.25} : Vec3{}, "strobe", strobe});
    f.push_back({"StroboList", {0, h + 0.05, front - 0.9}, strobe ? Vec3{w * 0.6, 0.1, 0.2} : Vec3{}, "strobe", strobe});
    f.push_back({"WiperKiri", {-w / 4, screenBottom, front + 0.03}, wipers >= 1 ? Vec3{0.04, 0.03, w * 0.35} : Vec3{}, "wiper", wipers >= 1});
    f.push_back({"WiperKanan", {w / 4, screenBottom, front + 0.03}, wipers >= 2 ? Vec3{0.04, 0.03, w * 0.35} : Vec3{}, "wiper", wipers >= 2});
    const double doorHeight = std::min(2.0, h - groundClearance - 0.3);
    for (const char* field : kDoorFields) {
        const auto it = doors.find(field);
        const std::string door = field;
        Fitting fit{door, {}, {}, it == doors.end() ? "placeholder" : it->second, it != doors.end()};
        if (door == "PintuKiri") {
            // The minibus's sliding door behind the front seats; the others' door by the driver.
            const double z = kind == "minibus" ? 0.55 : front - 0.25;
            // The hinge is the door's front edge and the leaf reaches back from it, so the
            // minibus's 1.0 m door spans z 0.55 to -0.45.
            fit.position = {-w / 2, groundClearance, z};
            fit.size = {0.05, doorHeight, 1.0};
        } else if (door == "PintuKanan") {
            fit.position = {w / 2, groundClearance + 0.3, front - 0.35};
            fit.size = {0.05, std::min(1.5, doorHeight), 0.85};
        } else if (door == "PintuAtas") {
            fit.position = {0, h - 0.15, rear};
            fit.size = {w - 0.5, 0.9, 0.05};
        } else {
            fit.position = {0, groundClearance + 0.1, rear};
            fit.size = {w - 0.5, 0.9, 0.05};
        }
        // The branches above size the door whether or not the catalog lists it; clearing it here
        // keeps the rule that a placeholder has zero size.
        if (!fit.present) fit.size = {};
        f.push_back(fit);
    }
    if (angkotDoors) {
        // The pair of rear doors: the first swings out from the right-hand corner, the second
        // folds round against the left side.
        const double leaf = w / 2 - 0.05, rearHeight = h - groundClearance - 0.45;
        // With width 1.6 each leaf is 0.75 wide and hinged 0.78 from the middle, so the closed
        // edges end 0.03 either side of it.
        f.push_back({"Pintu1", {w / 2 - 0.02, groundClearance + 0.1, rear - 0.03}, {leaf, rearHeight, 0.05}, "angkot"});
        f.push_back({"Pintu2", {-w / 2 + 0.02, groundClearance + 0.1, rear - 0.03}, {leaf, rearHeight, 0.05}, "angkot"});
    }
    return f;
}

CatalogLoadResult ParseVehicleCatalog(const std::string& text) {
    CatalogLoadResult result;
    try {
        const json root = json::parse(text);
        for (const json& entry : root.at("vehicles")) result.vehicles.push_back(ReadVehicle(entry));
        // The count is checked before front() is called, as that needs a list that is not empty.
        if (result.vehicles.size() != kGarageSize) {
            throw CatalogError("the garage needs " + std::to_string(kGarageSize) + " vehicles, found " +
                               std::to_string(result.vehicles.size()));
        }
        const VehicleSpec& first = result.vehicles.front();
        if (first.price != 0 || first.kind != "minibus") {
            throw CatalogError("vehicle 0 must be the free minibus, found " + first.name);
        }
        for (const VehicleSpec& v : result.vehicles) Check(v);
    } catch (const json::exception& e) {
        return {{}, std::string("vehicle catalog is not valid: ") + e.what()};
    } catch (const CatalogError& e) {
        return {{}, e.what()};
    }
    return result;
}

// An empty file opens without trouble and then fails in the parser, so it too comes back as an
// error text.
CatalogLoadResult LoadVehicleCatalog(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {{}, "cannot open vehicle catalog " + file.string()};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseVehicleCatalog(text.str());
}

}  // namespace lintas::content
