// A train for a level crossing: a push-pull set (a locomotive at each end, two carriages
// between) that runs to and fro along the crossing's railway on a WaypointMover, waiting at
// each end of the line. It carries the KAManager that lowers the crossing's barriers as it
// passes, on a kinematic body whose box the crossing's volumes see.
// Depends on scene_node.h and vehicle_model.h (NamedMesh).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/scene_node.h"
#include "content/vehicle_model.h"

namespace lintas::content {

// `rail` is the line's rail-top points in world space, from one end to the other.
void AddTrain(SceneNode& trains, const std::string& name, const std::vector<std::array<double, 3>>& rail,
              const std::string& folder, std::vector<NamedMesh>& meshes);

}  // namespace lintas::content
