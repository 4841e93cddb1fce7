// The twenty traffic vehicles (cars, vans, pick-ups, trucks, buses and minibuses in their
// own colours) as pooled templates "Traffic1".."Traffic20": a body drawn from boxes in the
// vehicle's shape, wheels, lamps, and a rigid body on four wheel colliders driven by a
// CarController. The pooled exhaust and dust effects ("AsapKnalpot", "Debu"). The driving
// scene's three traffic groups with the pools "Car1".."Car20" over those templates, sized
// per density, and the effects' pools.
// Depends on mesh.h and scene_node.h.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/scene_node.h"
#include "content/vehicle_model.h"

namespace lintas::content {

struct TrafficContent {
    std::vector<SceneNode> prefabs;  // the vehicles, then the groups
    std::vector<NamedMesh> meshes;
    nlohmann::json materials = nlohmann::json::object();  // name -> material body
};

// Vehicles per pool label in each group: "Low", "Medium" and "High" traffic.
inline constexpr int kLowPerPool = 1;
inline constexpr int kMediumPerPool = 4;
inline constexpr int kHighPerPool = 10;

TrafficContent BuildTrafficContent();

}  // namespace lintas::content
