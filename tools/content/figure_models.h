// Jointed figures for the route scenes: people (torso with head, two arms, two legs, each on
// its own joint) in several outfits, cows, goats, chickens and a cyclist, each with an
// Animator whose states swing the joints: people "walk", "run", "idle" / "idle1", "sit"; cows
// "walk", "run", "eat", "look"; goats and chickens "eat", "look", "idle"; the cyclist
// "Take 001" (pedalling), "idle1", "run". Meshes are shared per scene folder.
// Depends on scene_node.h and vehicle_model.h (NamedMesh).
#pragma once

#include <string>
#include <vector>

#include "content/scene_node.h"
#include "content/vehicle_model.h"

namespace lintas::content {

inline constexpr int kOutfits = 4;

// Adds `mesh` under `path` unless the list already has that path.
void AddMeshOnce(std::vector<NamedMesh>& meshes, const std::string& path, const Mesh& mesh);

// A person standing with its feet at the node's origin, facing +z. `restingState` is the
// name of its resting state ("idle" for passengers, "idle1" for pedestrians).
SceneNode& AddPerson(SceneNode& parent, const std::string& name, int outfit, const std::string& restingState,
                     const std::string& folder, std::vector<NamedMesh>& meshes);
SceneNode& AddCow(SceneNode& parent, const std::string& name, const std::string& folder, std::vector<NamedMesh>& meshes);
SceneNode& AddGoat(SceneNode& parent, const std::string& name, const std::string& folder, std::vector<NamedMesh>& meshes);
SceneNode& AddChicken(SceneNode& parent, const std::string& name, const std::string& folder,
                      std::vector<NamedMesh>& meshes);
SceneNode& AddCyclist(SceneNode& parent, const std::string& name, int outfit, const std::string& folder,
                      std::vector<NamedMesh>& meshes);

}  // namespace lintas::content
