// Building a vehicle template from its catalog entry.
#include "content/vehicle_model.h"

#include "content/cab_interior.h"
#include "content/cab_steering_wheel.h"
#include "content/vehicle_cabin.h"
#include "content/vehicle_fittings.h"
#include "content/vehicle_sound_rig.h"

#include <algorithm>
#include <cmath>

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

// A box whose faces map the livery once over each side: u along the length, v up the height.
void AddLiveryBox(Mesh& mesh, const std::string& material, V3 lo, V3 hi, V3 bodyLo, V3 bodyHi) {
    auto u = [&](float z) { return (z - bodyLo[2]) / (bodyHi[2] - bodyLo[2]); };
    auto v = [&](float y) { return (y - bodyLo[1]) / (bodyHi[1] - bodyLo[1]); };
    auto w = [&](float x) { return (x - bodyLo[0]) / (bodyHi[0] - bodyLo[0]); };
    const float x0 = lo[0], x1 = hi[0], y0 = lo[1], y1 = hi[1], z0 = lo[2], z1 = hi[2];
    mesh.AddQuad(material, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {u(z0), v(y0)}, {u(z1), v(y1)});
    mesh.AddQuad(material, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {u(z1), v(y0)}, {u(z0), v(y1)});
    mesh.AddQuad(material, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {w(x0), v(y0)}, {w(x1), v(y1)});
    mesh.AddQuad(material, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {w(x1), v(y0)}, {w(x0), v(y1)});
    mesh.AddQuad(material, {x0, y1, z1}, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {w(x0), u(z1)}, {w(x1), u(z0)});
    mesh.AddQuad(material, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0});
}

// Shell of the body and its glass band(s); a truck is a cab ahead of a cargo box.
Mesh BuildBody(const VehicleSpec& s, int index) {
    Mesh mesh;
    const std::string body = BodyMaterial(index);
    const std::string glass = GlassMaterial(index);
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    const float l = static_cast<float>(s.length()), c = static_cast<float>(s.groundClearance);
    const V3 bodyLo{-w / 2, c, -l / 2}, bodyHi{w / 2, h, l / 2};
    if (s.kind == "truck") {
        const float cabLength = 2.2f;
        const float cabTop = h - 0.45f;
        AddLiveryBox(mesh, body, {-w / 2, c, l / 2 - cabLength}, {w / 2, cabTop, l / 2}, bodyLo, bodyHi);
        AddLiveryBox(mesh, body, {-w / 2, c + 0.2f, -l / 2}, {w / 2, h, l / 2 - cabLength - 0.15f}, bodyLo, bodyHi);
        mesh.AddBox(glass, {0, cabTop - 0.55f, l / 2 - cabLength / 2 + 0.02f}, {w + 0.02f, 0.8f, cabLength - 0.5f});
        mesh.AddBox(glass, {0, cabTop - 0.55f, l / 2 - 0.4f}, {w - 0.3f, 0.8f, 0.84f});
        return mesh;
    }
    AddLiveryBox(mesh, body, bodyLo, bodyHi, bodyLo, bodyHi);
    const bool doubleDeck = s.height() > 4.0;
    const float band = s.kind == "minibus" ? 0.6f : 0.95f;
    const float bandTop = h - (doubleDeck ? 0.25f : 0.3f);
    // Glass stands a little proud of the body so the band reads from outside.
    mesh.AddBox(glass, {0, bandTop - band / 2, 0.05f}, {w + 0.03f, band, l - 0.6f});
    mesh.AddBox(glass, {0, bandTop - band * 0.7f, l / 2}, {w - 0.2f, band * 1.4f, 0.04f});
    if (doubleDeck) mesh.AddBox(glass, {0, h * 0.45f, -0.2f}, {w + 0.03f, 0.8f, l - 1.8f});
    return mesh;
}

Mesh BuildWheel(const VehicleSpec& s, bool twin) {
    Mesh mesh;
    const float r = static_cast<float>(s.wheel.radius);
    const float tyre = 0.22f + r * 0.2f;
    if (twin) {
        mesh.AddCylinderX("Ban", {-tyre * 0.55f, 0, 0}, r, tyre, 20);
        mesh.AddCylinderX("Ban", {tyre * 0.55f, 0, 0}, r, tyre, 20);
    } else {
        mesh.AddCylinderX("Ban", {0, 0, 0}, r, tyre, 20);
    }
    mesh.AddCylinderX("Velg", {0, 0, 0}, r * 0.55f, tyre * (twin ? 2.2f : 1.05f), 12);
    return mesh;
}

void AddWheels(const VehicleSpec& vehicle, int index, VehicleModel& model) {
    const std::string folder = "vehicles/" + std::to_string(index) + "/";
    const Mesh single = BuildWheel(vehicle, false);
    const Mesh twin = BuildWheel(vehicle, true);
    SceneNode& wheels = model.root.AddChild("Wheels");
    const std::vector<Vec3> positions = vehicle.WheelPositions();
    for (size_t i = 0; i < positions.size(); ++i) {
        const Axle& axle = vehicle.axles[i / 2];
        SceneNode& wheel = wheels.AddChild("Wheel" + std::to_string(i));
        wheel.position = positions[i];
        // The controller takes the front axle to steer and the others to drive.
        wheel.AddComponent("WheelCollider")["settings"] = VehicleSettingsJson(vehicle)["wheel"];
        SceneNode& visual = wheel.AddChild("Visual");
        AttachMesh(visual, folder + (axle.twin ? "wheel_twin.lmesh" : "wheel.lmesh"), axle.twin ? twin : single);
    }
    model.meshes.push_back({folder + "wheel.lmesh", single});
    model.meshes.push_back({folder + "wheel_twin.lmesh", twin});
}

}  // namespace

nlohmann::json VehicleSettingsJson(const VehicleSpec& vehicle) {
    nlohmann::json curve = nlohmann::json::array();
    for (const TorquePoint& p : vehicle.engine.torqueCurve) curve.push_back({p.rpm, p.fraction});
    const std::string preset = vehicle.kind == "bus" ? "coach" : vehicle.kind;
    return {{"preset", preset},
            {"mass", vehicle.mass},
            {"centerOfMass", Vec(vehicle.centerOfMass)},
            {"maxSteerAngle", vehicle.maxSteer},
            {"topSpeedKmh", vehicle.topSpeed},
            {"brakeTorque", vehicle.brakeTorque},
            {"engine", {{"idleRpm", vehicle.engine.idleRpm}, {"maxRpm", vehicle.engine.maxRpm},
                        {"peakTorque", vehicle.engine.peakTorque}, {"launchRpm", vehicle.engine.launchRpm},
                        {"converterGain", vehicle.engine.converterGain},
                        {"engineBraking", vehicle.engine.engineBraking}, {"inertia", vehicle.engine.inertia},
                        {"torqueCurve", curve}}},
            {"gearbox", {{"forwardRatios", vehicle.gearbox.forwardRatios}, {"reverseRatio", vehicle.gearbox.reverseRatio},
                         {"finalDrive", vehicle.gearbox.finalDrive}, {"efficiency", vehicle.gearbox.efficiency},
                         {"shiftUpRpm", vehicle.gearbox.shiftUpRpm}, {"shiftDownRpm", vehicle.gearbox.shiftDownRpm},
                         {"shiftTime", vehicle.gearbox.shiftTime}}},
            {"wheel", {{"radius", vehicle.wheel.radius}, {"mass", vehicle.wheel.mass},
                       {"suspensionDistance", vehicle.wheel.suspensionDistance}, {"spring", vehicle.wheel.spring},
                       {"damper", vehicle.wheel.damper}, {"forwardGrip", vehicle.wheel.forwardGrip},
                       {"sidewaysGrip", vehicle.wheel.sidewaysGrip}}}};
}

std::string BodyMaterial(int index) { return "Body" + std::to_string(index); }
std::string GlassMaterial(int index) { return "Kaca" + std::to_string(index); }

VehicleModel BuildVehicleModel(const VehicleSpec& vehicle, int index) {
    VehicleModel model;
    model.root.name = "Vehicle" + std::to_string(index);
    model.root.tag = "Player";
    const std::string bodyMesh = "vehicles/" + std::to_string(index) + "/body.lmesh";
    const Mesh body = BuildBody(vehicle, index);

    nlohmann::json& rigidbody = model.root.AddComponent("Rigidbody");
    rigidbody["mass"] = vehicle.mass;
    rigidbody["centerOfMass"] = Vec(vehicle.centerOfMass);
    nlohmann::json& box = model.root.AddComponent("BoxCollider");
    box["center"] = Vec({0, (vehicle.height() + vehicle.groundClearance) / 2, 0});
    box["size"] = Vec({vehicle.width(), vehicle.height() - vehicle.groundClearance, vehicle.length()});
    model.root.AddComponent("VehicleController")["settings"] = VehicleSettingsJson(vehicle);

    AttachMesh(model.root.AddChild("Body"), bodyMesh, body);
    model.meshes.push_back({bodyMesh, body});
    SceneNode& eye = model.root.AddChild("DriverView");
    eye.position = vehicle.DriverView();

    nlohmann::json manager = nlohmann::json::object();
    AddWheels(vehicle, index, model);
    AddFittings(vehicle, index, model, manager);
    AddVehicleSound(vehicle, index, model.root, manager);
    AddCabSteeringWheel(vehicle, index, model.root, model.meshes, manager);
    manager["driverView"] = ObjectRef("DriverView");
    manager["viewDistance"] = vehicle.viewDistance;
    manager["viewHeight"] = vehicle.viewHeight;
    for (const char* material : {"LampuMati", "LampuKuning", "LampuMerah", "LampuPutih", "LampuStroboOff", "LampuStroboOn"}) {
        manager[material] = MaterialAsset(material);
    }
    model.root.components.push_back({"VehicleManager", std::move(manager)});
    if (vehicle.angkotDoors) {
        nlohmann::json& part = model.root.AddComponent("PintuAngkotPart");
        part["Pintu1"] = ObjectRef("Fittings/Pintu1");
        part["Pintu2"] = ObjectRef("Fittings/Pintu2");
    }
    for (const char* sensor : {"SpawnManager", "PenumpangManager", "PickupManager", "KapalManager"}) {
        model.root.AddComponent(sensor);
    }
    AddCabin(vehicle, model);
    AddCabInterior(vehicle, index, model);
    return model;
}

}  // namespace lintas::content
