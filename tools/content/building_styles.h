// How a town builds, seeded by the town: its house walls' colours, roof tiles (red clay, old
// brown clay or zinc), gable or hip roofs, how tall its shops run, and its mosque (a green,
// gold or blue dome on a drum with a minaret, or the Javanese three-tiered roof). Houses and
// the low shops of the cities get pitched tiled roofs with eaves; the tall city blocks keep
// flat roofs. The mosques are shared meshes, a node each. Depends on mesh.h, scene_node.h,
// shape_builder.h and worldmap (terrain, noise).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/mesh.h"
#include "content/scene_node.h"
#include "content/vehicle_model.h"
#include "worldmap/noise.h"
#include "worldmap/terrain.h"

namespace lintas::content {

struct TownStyle {
    std::array<int, 2> walls{};   // house wall pictures "Rumah<n>"
    std::string roof;             // roof material
    double hipShare = 0.5;        // share of hip roofs among the pitched ones
    double flatAbove = 15.0;      // buildings taller than this keep flat roofs
    int mosque = 0;               // index into MosqueMeshes()
};

[[nodiscard]] TownStyle StyleOf(int place, bool city);

// One building on `base` (the centre of its floor), turned by `yaw` degrees, into a merged
// world-space mesh; `draw` in [0, 1) picks among the style's walls and roofs.
void AddBuilding(Mesh& into, const TownStyle& style, std::array<float, 3> base, double width, double depth,
                 double height, double yaw, double draw, const std::string& tallFacade);

// The mosques: shared meshes, origin at the middle of the prayer hall's floor.
struct MosqueModel {
    std::string path;
    Mesh mesh;
    double halfSize;  // half the width of all it stands on: what keeps houses and roads clear
    double hallHalf;  // the prayer hall's half width
};
const std::vector<MosqueModel>& MosqueModels();
std::vector<NamedMesh> MosqueMeshes();

// Puts the town's mosque near its centre on free ground off the roads, as node "Masjid" of
// `district` (placed at the town's centre) with a collider over the hall; its footprint goes
// into `placed`, so the houses keep clear.
void PlaceMosque(const worldmap::Terrain& terrain, const worldmap::Place& place, const TownStyle& style,
                 worldmap::Rng& rng, std::vector<std::pair<worldmap::Point2, double>>& placed, SceneNode& district);

}  // namespace lintas::content
