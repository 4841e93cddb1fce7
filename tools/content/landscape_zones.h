// What covers the island's ground where nothing is built: rice fields (sawah) on the low,
// flat plains, terraced paddies on the gentle hillsides, forest on the other slopes, beaches,
// bare rock and ash on steep slopes and summits, grass elsewhere; along the north's flat
// shore a beach, then mangroves (bakau) and fish ponds (tambak). The ground tiles paint with
// it and the planters ask it, so no tree stands in a flooded plot. Depends on mesh.h and
// worldmap (geo, noise, terrain).
#pragma once

#include <cstdint>

#include "content/mesh.h"
#include "worldmap/geo.h"
#include "worldmap/terrain.h"

namespace lintas::content {

enum class GroundCover { kSand, kRock, kSawah, kTerrace, kForest, kGrass, kTambak, kMangrove };

// The north shore's band: a beach, mangroves nearest the sea, fish ponds in patches.
constexpr double kNorthShoreBand = 320.0;
constexpr double kBeachWidth = 30.0;
constexpr double kMangroveBand = 160.0;

// `height` in world metres, `slope` as rise per metre, `shore` the sea's distance and side;
// `inTown` within a place's built-up radius, where the shore is built over: no fish ponds
// or mangroves there.
GroundCover CoverAt(worldmap::Point2 p, double height, double slope, worldmap::Terrain::Shore shore, bool inTown);
// The same for a point of `map`'s world, with its towns.
GroundCover CoverAt(const worldmap::WorldMap& map, worldmap::Point2 p, double height, double slope,
                    worldmap::Terrain::Shore shore);
// Within the built-up radius of one of `map`'s places.
bool InTown(const worldmap::WorldMap& map, worldmap::Point2 p);
inline bool IsSawah(GroundCover c) {
    return c == GroundCover::kSawah || c == GroundCover::kTerrace || c == GroundCover::kTambak;
}

// Appends one ground cell of a tile's grid (corner a, the next row's b, and their right-hand
// neighbours) drawn as terraces: corners of its own whose uvs follow the contours, one step
// of the picture for every kTerraceStep metres of height. `tileOrigin` is where the tile's
// local frame stands in the world, so steps run on across tiles.
constexpr double kTerraceStep = 1.5;
void AddTerraceCell(Mesh& mesh, uint32_t a, uint32_t b, worldmap::Point2 tileOrigin);

}  // namespace lintas::content
