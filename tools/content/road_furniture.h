// What stands along the roads of a terrain scene for the trip to use: passenger stops and
// cargo points (a group whose first child is the marker volume and whose second child is
// what the stop provides), the ferry at a harbour (ramp, deck and obstacle volumes on the
// boat), level crossings, and traffic lights at the junctions. Depends on terrain_scene.h.
#pragma once

#include "content/terrain_scene.h"
#include "worldmap/rail_crossings.h"

namespace lintas::content {

// Stops at every town and city of the chunk.
void AddStops(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk,
              TerrainScene& out);
// The ferry moored at a harbour's berth (`berth` on the dock head, in the district's frame;
// `seaward` out to sea).
void AddFerry(worldmap::Point2 berth, double deckHeight, worldmap::Point2 seaward,
              const std::string& folder, SceneNode& district, TerrainScene& out);
// Level crossings of the chunk: a group whose children are the closing volume on the rail
// before the crossing, the two barriers (the first with the bell), the sensor that is live
// while the barriers are down, and the opening volume after it; plus the track nearby.
void AddRailCrossings(const worldmap::Terrain& terrain, const std::vector<worldmap::RailCrossing>& crossings,
                      int chunk, TerrainScene& out);
// Four-way traffic lights where three or more roads meet.
void AddJunctionLights(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout,
                       int chunk, TerrainScene& out);

}  // namespace lintas::content
