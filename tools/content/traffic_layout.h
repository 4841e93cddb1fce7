// Traffic on a terrain scene's roads: one spawner per stretch of road in the chunk, a lane
// each way (keeping left), its path points every few tens of metres at the road's surface,
// registered in the path table. Depends on worldmap (terrain, chunk layout), scene_node.h.
#pragma once

#include "content/terrain_scene.h"

namespace lintas::content {

void AddTraffic(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk,
                TerrainScene& out);

}  // namespace lintas::content
