// The people and animals of a terrain scene: passengers waiting at a stop (seated by seat
// number once they board), pedestrians on the pavements of towns and cities (a city's left
// pavement through a ticket gate that beeps for each), cyclists on the shoulders, and cows,
// goats, chickens and cattle in the fields outside the towns.
// Depends on figure_models.h, terrain_scene.h and worldmap (terrain, chunk layout, Rng).
#pragma once

#include <vector>

#include "content/figure_models.h"
#include "content/terrain_scene.h"
#include "worldmap/noise.h"

namespace lintas::content {

// `count` passengers standing about the crowd node, each with a WaypointMover (off until the
// trip controller boards them) on the seat path of its seat and a PenumpangMover.
void AddWaitingPassengers(SceneNode& crowd, int count, int stopIndex, worldmap::Rng& rng, const std::string& folder,
                          std::vector<NamedMesh>& meshes);
// Pedestrians, cyclists and animals about every place of the chunk (root "Warga").
void AddTownLife(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out);

}  // namespace lintas::content
