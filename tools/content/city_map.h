// The map of Java as a small model for the menu's city picker and the route map: relief of
// the island in the sea, the roads, and one pickable pin per city whose object name is the
// city's name. Depends on worldmap (terrain), mesh.h and scene_node.h.
#pragma once

#include "content/label_texture.h"
#include "content/vehicle_model.h"
#include "worldmap/terrain.h"

namespace lintas::content {

struct CityMap {
    SceneNode root;
    std::vector<NamedMesh> meshes;
    std::vector<LabelAssets> labels;
};

class CityMapBuilder {
public:
    static constexpr double kScale = 1.0 / 500.0;        // map units per world metre
    static constexpr double kHeightScale = 3.0 * kScale;  // relief stands out on the model
    static constexpr double kCell = 160.0;               // world metres per relief cell

    explicit CityMapBuilder(const worldmap::Terrain& terrain,
                            std::optional<LabelFont> font = LabelFont::Load(LabelFont::kDefaultFont))
        : terrain_(terrain), font_(std::move(font)) {}

    [[nodiscard]] CityMap Build() const;
    // Where a world point lies on the model (its root's frame).
    [[nodiscard]] std::array<double, 3> ToMap(worldmap::Point2 p) const;

private:
    [[nodiscard]] Mesh BuildRelief() const;
    [[nodiscard]] Mesh BuildRoads() const;

    const worldmap::Terrain& terrain_;
    std::optional<LabelFont> font_;
};

}  // namespace lintas::content
