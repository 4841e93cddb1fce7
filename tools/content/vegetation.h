// Trees of the island: coconut palms (kelapa), banana plants (pisang), broad-leaved
// crowns (rindang: a round mango, a wide rain tree, a tall slender one) and the north
// shore's mangroves (bakau), a few variants of each. Every variant is one mesh shared by all scenes; a tree is a node that names it, so
// the renderer sees the same mesh many times. Planting is per tile and seeded by the tile:
// palms along the coast and around the villages, gardens of bananas by the houses, crowns on
// the hills, lone palms on the rice-field dikes, nothing on roads, rails, water or in towns.
// Depends on mesh.h, scene_node.h and worldmap (terrain, chunk layout).
#pragma once

#include <string>
#include <vector>

#include "content/landscape_zones.h"
#include "content/mesh.h"
#include "content/scene_node.h"
#include "content/vehicle_model.h"
#include "worldmap/chunk_layout.h"
#include "worldmap/segment_index.h"
#include "worldmap/terrain.h"

namespace lintas::content {

enum class TreeKind { kKelapa, kPisang, kRindang, kBakau };

struct TreeModel {
    std::string path;  // mesh asset, shared by every scene
    TreeKind kind;
    Mesh mesh;         // in the tree's own frame: trunk foot at the origin, y up
    double reach;      // horizontal radius the crown covers, metres
    double trunkHeight;
    double trunkRadius;
};

// Every variant, built once.
const std::vector<TreeModel>& TreeModels();

struct PlantedTree {
    int model;  // index into TreeModels()
    worldmap::Point2 position;
    double ground;
    double yaw;    // degrees
    double scale;
    bool solid;    // near enough a road to be hit: its trunk gets a collider
};

class TreePlanter {
public:
    // Places keep this far clear of trees: the town's built-up radius.
    static double TownRadius(bool city) { return city ? 520.0 : 190.0; }

    explicit TreePlanter(const worldmap::Terrain& terrain);

    // The trees of one tile, the same on every run.
    [[nodiscard]] std::vector<PlantedTree> Plant(const worldmap::ChunkLayout& layout, int tile) const;

private:
    [[nodiscard]] int ChooseModel(worldmap::Point2 p, double height, double slope, double townDistance,
                                  GroundCover cover, double draw) const;

    const worldmap::Terrain& terrain_;
    worldmap::SegmentIndex railways_{200.0};
};

// The "Pohon" root of a chunk: one node per tree naming its shared mesh, and box colliders
// on the trunks a vehicle can reach.
SceneNode BuildTreeNodes(const std::vector<PlantedTree>& trees);
// The shared tree meshes, written once for all scenes.
std::vector<NamedMesh> TreeMeshes();

}  // namespace lintas::content
