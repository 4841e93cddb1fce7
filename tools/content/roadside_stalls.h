// What stands along the roads between the towns: warungs (food stalls of planks or bamboo
// under a zinc or tarpaulin roof, a bench and a painted sign) on the left, where buses pull
// in, and billboards set back on either side, angled to the traffic. A few variants of each,
// shared meshes named by one node each; sites come from the road and a fixed seed, clear of
// towns, stops, junctions, crossings, bridges and the streaming triggers, and the trees
// standing there make room. Depends on terrain_scene.h (the scene being built) and worldmap.
#pragma once

#include <string>
#include <vector>

#include "content/terrain_scene.h"

namespace lintas::content {

struct RoadsideModel {
    std::string path;
    Mesh mesh;
    double halfDepth;  // from its middle to its face on the road side
    bool billboard;
};
const std::vector<RoadsideModel>& RoadsideModels();
std::vector<NamedMesh> RoadsideMeshes();

// Adds the root "Tepi" with the chunk's stalls and billboards; call after the trees, stops,
// junctions and crossings are in `out`.
void AddRoadside(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out);

}  // namespace lintas::content
