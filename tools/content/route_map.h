// The route map's world: all of Java laid flat at world scale far below the terrain on the map
// layers (sea, land by height, roads, towns, the eight city markers with their names), the
// vehicle's arrow, and every ordered city pair's planned route with its junctions for the
// game's route guidance. Map cameras look straight down at it; the driving cameras never
// draw its layers. Depends on worldmap (terrain), mesh.h, scene_node.h and label_texture.h.
#pragma once

#include <optional>
#include <vector>

#include "content/label_texture.h"
#include "content/vehicle_model.h"
#include "worldmap/terrain.h"

namespace lintas::content {

struct RouteMap {
    static constexpr double kHeight = -1000.0;  // world y of the map's sea level
    static constexpr int kMapLayer = 13;        // what the map and minimap cameras draw
    // The vehicle's arrow and the city names: the route map and the GPS draw them, the
    // minimap (its arrow an overlay of its own) does not.
    static constexpr int kMarkerLayer = 14;

    SceneNode root;
    std::vector<NamedMesh> meshes;
    nlohmann::json materials;  // name -> material description
    Image arrow;               // the minimap's vehicle arrow, pointing up
};

inline constexpr const char* kMapArrowTexture = "textures/panah_peta.png";

RouteMap BuildRouteMap(const worldmap::Terrain& terrain, const std::optional<LabelFont>& font);

}  // namespace lintas::content
