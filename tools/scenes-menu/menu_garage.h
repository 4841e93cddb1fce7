// The garage's stage in the menu scene and its catalog, from the world generator's garage list
// (garage.json) and vehicle models: a display model per vehicle (the model's meshes only,
// tagged "Player", nothing that drives or sounds), a floor, a turntable whose top is the
// display point, lights and the garage camera, kept hidden until the Garage panel shows it.
// The catalog fields go to the menu controller. Depends on content's meshes and nlohmann-json.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/mesh.h"

namespace lintas::menugen {

inline constexpr const char* kGarageRoot = "Garasi";
inline constexpr const char* kFloorMesh = "menu/garage_floor.lmesh";
inline constexpr const char* kTurntableMesh = "menu/garage_turntable.lmesh";

struct GarageContent {
    nlohmann::json stage;                                           // the "Garasi" root object
    std::vector<std::pair<std::string, nlohmann::json>> prefabs;   // display models by name
    nlohmann::json controllerFields = nlohmann::json::object();   // MenuManager's catalog
    content::Mesh floor;
    content::Mesh turntable;
    std::string error;  // empty on success
};

// `readModel` gives the vehicle model prefab file of a name, or nullopt when it is missing.
using ModelReader = std::function<std::optional<nlohmann::json>(const std::string& prefab)>;

GarageContent BuildGarage(const nlohmann::json& garage, const ModelReader& readModel);

// Material files of the stage, by asset name.
nlohmann::json GarageMaterials();

}  // namespace lintas::menugen
