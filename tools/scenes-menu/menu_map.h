// The menu's city map: a small relief of Java (land, coastal plain and mountains from the
// map of Java, shrunk a thousand times with the heights drawn taller), a sea plane, the
// eight cities as tappable markers named by their exact names with labels, a sun and the
// map camera with its tap picker, and a backdrop camera that clears behind the panels.
// Depends on the worldmap library and content's meshes.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/mesh.h"
#include "worldmap/world_map.h"

namespace lintas::menugen {

// Where the map's assets go, relative to the content folder.
inline constexpr const char* kReliefMesh = "menu/relief.lmesh";
inline constexpr const char* kSeaMesh = "menu/sea.lmesh";
inline constexpr const char* kCityMesh = "menu/city.lmesh";

struct MapPick {
    std::string target;     // object path of the pick receiver
    std::string component;  // its class
    std::string method;     // an operation taking the picked object
};

struct MenuMap {
    nlohmann::json root;  // the "Map" scene object
    content::Mesh relief;
    content::Mesh sea;
    content::Mesh city;
};

// Map units per world metre.
inline constexpr double kMapScale = 1.0 / 1000.0;

MenuMap BuildMenuMap(const worldmap::WorldMap& map, const MapPick& pick);

// Material files of the map, by asset name ("menu/MenuLand.material.json").
nlohmann::json MenuMaterials();

}  // namespace lintas::menugen
