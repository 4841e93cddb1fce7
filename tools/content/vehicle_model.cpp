// Building a vehicle template from its catalog entry.
#include "content/vehicle_model.h"

#include "content/cab_interior.h"
#include "content/cab_steering_wheel.h"
#include "content/vehicle_cabin.h"
#include "content/vehicle_body.h"
#include "content/vehicle_fittings.h"
#include "content/vehicle_sound_rig.h"
#include "content/vehicle_templates.h"

#include <algorithm>
#include <cmath>

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

// Assembles one vehicle's scene tree and its list of meshes from the catalog record.
// BuildVehicleModel sets up the root with its physics components and body, then passes the growing
// model through the wheel, fitting, sound, cab and cabin steps. Several of these also fill one
// shared VehicleManager record, which joins the root only once it is complete. Nodes name their
// meshes by path and the same path enters the mesh list, so the two must stay in step.
Mesh BuildWheel(const VehicleSpec& s, bool twin) {
    Mesh mesh;
    const float r = static_cast<float>(s.wheel.radius);
    // The tyre widens with the wheel: a radius of 0.5 gives 0.32.
    const float tyre = 0.22f + r * 0.2f;
    if (twin) {
        // Each tyre sits 0.55 of its width off centre, which puts the pair's centres 1.1 widths
        // apart so they do not overlap; the rim below is widened to 2.2 widths to run through
        // both.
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
        // WheelPositions gives two wheels per axle, so wheels 2 and 3 both belong to axle 1.
        const Axle& axle = vehicle.axles[i / 2];
        SceneNode& wheel = wheels.AddChild("Wheel" + std::to_string(i));
        wheel.position = positions[i];
        // The controller takes the front axle to steer and the others to drive.
        wheel.AddComponent("WheelCollider")["settings"] = VehicleSettingsJson(vehicle)["wheel"];
        SceneNode& visual = wheel.AddChild("Visual");
        AttachMesh(visual, folder + (axle.twin ? "wheel_twin.lmesh" : "wheel.lmesh"), axle.twin ? twin : single);
    }
    // Both meshes are listed once per vehicle, whichever of them its axles use; the wheels above
    // share them by path.
    model.meshes.push_back({folder + "wheel.lmesh", single});
    model.meshes.push_back({folder + "wheel_twin.lmesh", twin});
}

}  // namespace

nlohmann::json VehicleSettingsJson(const VehicleSpec& vehicle) {
    nlohmann::json curve = nlohmann::json::array();
    for (const TorquePoint& p : vehicle.engine.torqueCurve) curve.push_back({p.rpm, p.fraction});
    // Only the bus kind goes by another preset name; other kinds pass through as they are.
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

// AddFittings gives the door leaves this material too, so a door matches the index of its own
// vehicle.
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
    // The box runs from the ground clearance up to the roof, leaving the space under the floor
    // free. With height 2.0 and clearance 0.2 the centre is at 1.1 and the box 1.8 tall, so it
    // spans 0.2 to 2.0.
    box["center"] = Vec({0, (vehicle.height() + vehicle.groundClearance) / 2, 0});
    box["size"] = Vec({vehicle.width(), vehicle.height() - vehicle.groundClearance, vehicle.length()});
    model.root.AddComponent("VehicleController")["settings"] = VehicleSettingsJson(vehicle);

    AttachMesh(model.root.AddChild("Body"), bodyMesh, body);
    model.meshes.push_back({bodyMesh, body});
    SceneNode& eye = model.root.AddChild("DriverView");
    eye.position = vehicle.DriverView();

    // The calls below fill this by reference and it is then moved into the VehicleManager
    // component, so a new field must be set before that move.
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
    manager["tailLampGlass"] = MaterialAsset("LampuMerahRedup");
    model.root.components.push_back({"VehicleManager", std::move(manager)});
    // AddFittings leaves these two doors out of the manager record, and Fittings lists them only
    // under this same flag, so the references have objects to name only inside this branch.
    if (vehicle.angkotDoors) {
        nlohmann::json& part = model.root.AddComponent("PintuAngkotPart");
        part["Pintu1"] = ObjectRef("Fittings/Pintu1");
        part["Pintu2"] = ObjectRef("Fittings/Pintu2");
    }
    // Must come before AddCabin, which looks for PenumpangManager and PickupManager on the root
    // and silently leaves out the pickup point if it finds none.
    for (const char* sensor : {"SpawnManager", "PenumpangManager", "PickupManager", "KapalManager"}) {
        model.root.AddComponent(sensor);
    }
    AddCabin(vehicle, model);
    AddCabInterior(vehicle, index, model);
    AddBodyTemplates(vehicle, index, model);
    return model;
}

}  // namespace lintas::content
