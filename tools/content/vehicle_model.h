// Procedural vehicle templates: the body with a livery-taking material, glass, wheels, lamp
// glass, doors at their hinges, wipers and strobe, assembled into a template object with the
// physics, fittings record and sensors the game expects on a player vehicle.
// Depends on vehicle_catalog.h, mesh.h and scene_node.h.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/mesh.h"
#include "content/scene_node.h"
#include "content/vehicle_catalog.h"

namespace lintas::content {

struct NamedMesh {
    std::string path;  // relative to the content folder
    Mesh mesh;
};

struct VehicleModel {
    SceneNode root;
    std::vector<NamedMesh> meshes;
};

// Material names of vehicle `index`; the body and glass take the livery texture.
std::string BodyMaterial(int index);
std::string GlassMaterial(int index);

// The driving parameters in the physics' vehicle settings form (preset, mass, centerOfMass,
// maxSteerAngle, topSpeedKmh, brakeTorque, engine, gearbox, wheel).
nlohmann::json VehicleSettingsJson(const VehicleSpec& vehicle);

VehicleModel BuildVehicleModel(const VehicleSpec& vehicle, int index);

}  // namespace lintas::content
