// The cab's steering wheel: a rim, three spokes and a hub in front of the driver's seat, on a
// column tilted as the vehicle's kind has it (a bus wheel lies flatter than a minibus one).
// Its "Roda" object turns about its own z axis, the column, as VehicleManager steers it.
// Depends on vehicle_catalog.h, mesh.h and scene_node.h.
#pragma once

#include <nlohmann/json.hpp>

#include "content/mesh.h"
#include "content/scene_node.h"
#include "content/vehicle_catalog.h"

namespace lintas::content {

struct NamedMesh;

[[nodiscard]] Mesh BuildSteeringWheel(double radius);

// Adds "Kemudi/Roda" under `root`, its mesh to `meshes`, and the manager's steeringWheel.
void AddCabSteeringWheel(const VehicleSpec& vehicle, int index, SceneNode& root,
                         std::vector<NamedMesh>& meshes, nlohmann::json& manager);

}  // namespace lintas::content
