// One terrain scene ("Terrain" + number): heightfield tiles with the roads cut in, road
// meshes with lanes, markings and shoulders, bridges, the sea plane and its "Laut" volumes,
// city districts with buildings in each town's style, a mosque, a bus terminal and name
// labels (TextMesh, named by tulisan), trees, warungs and billboards along the roads, the
// coarse island out to the skyline with its volcanoes, streaming triggers at every edge,
// "Teleport" anchors, "Cinematic" camera posts, stops, level crossings, the ferry, junction
// lights and the ambient scenery (flags, town halls, place sounds, the sky's choice).
// Depends on worldmap (terrain, chunk layout), mesh.h and scene_node.h.
#pragma once

#include <vector>

#include "content/height_grid.h"
#include "content/landscape_far.h"
#include "content/scene_node.h"
#include "content/vegetation.h"
#include "content/vehicle_model.h"
#include "worldmap/chunk_layout.h"
#include "worldmap/rail_crossings.h"
#include "worldmap/terrain.h"

namespace lintas::content {

struct TerrainScene {
    SceneFile scene;
    std::vector<NamedMesh> meshes;
    std::vector<NamedHeightGrid> grids;  // the ground tiles' colliders
};

class TerrainSceneBuilder {
public:
    static constexpr int kTileCells = 32;            // heightfield cells per tile side
    static constexpr double kTerrainReach = 1500.0;  // ground is built this far from roads
    static constexpr double kRoadOverlap = 100.0;    // road runs on past the chunk edge
    static constexpr double kHorizonReach = 3500.0;   // beyond the chunk's own tiles
    static constexpr int kHorizonSectors = 8;         // cut about the chunk's centre
    static constexpr double kSeaReach = 25000.0;      // the sea runs on to the far plane

    TerrainSceneBuilder(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout);

    [[nodiscard]] TerrainScene Build(int chunk) const;

private:
    void AddTiles(int chunk, TerrainScene& out) const;
    void AddRoads(int chunk, TerrainScene& out) const;
    void AddWater(int chunk, TerrainScene& out) const;
    void AddStreaming(int chunk, TerrainScene& out) const;
    void AddAnchors(int chunk, TerrainScene& out) const;
    void AddPlaces(int chunk, TerrainScene& out) const;
    void AddTrees(int chunk, TerrainScene& out) const;
    void AddHorizon(int chunk, TerrainScene& out) const;
    [[nodiscard]] bool TileHasGround(int tile) const;

    const worldmap::Terrain& terrain_;
    const worldmap::ChunkLayout& layout_;
    std::vector<worldmap::RailCrossing> railCrossings_;
    TreePlanter planter_;
    FarLand farLand_;
};

// Mesh of one road stretch between arc lengths [from, to]: paved lanes with the asphalt
// texture (markings in it), gravel shoulders and skirts; bridge decks get rails and piers.
Mesh BuildRoadMesh(const worldmap::Terrain& terrain, int road, double from, double to);
// The same stretch as the vehicle's wheels meet it: one quad per 10 m across the full width,
// and over a bridge a wall as high as its rails along both edges.
Mesh BuildRoadCollision(const worldmap::Terrain& terrain, int road, double from, double to);

}  // namespace lintas::content
