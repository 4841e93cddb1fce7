// The ambient scenery of a terrain scene: red-and-white flags waving at the bus terminals, in
// front of the town halls and along the cities' roads; each place's sound volume; the stops'
// name labels and the coins over the passenger stops; the terminals' signs; the scene's
// choice of sky. The meshes every scene shares (flag frames, poles, the coin, town halls) are
// written once for all of them. Depends on terrain_scene.h, flag_model.h and sky_synth.h.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "content/terrain_scene.h"
#include "worldmap/noise.h"

namespace lintas::content {

// A spot beside a road: its ground point, the road's direction there and the road height.
struct RoadSpot {
    worldmap::Point2 position;
    worldmap::Point2 along;
    double y = 0.0;
};

// Where a city's bus terminal stands: beside its first road out, on the left.
std::optional<RoadSpot> TerminalSpot(const worldmap::Terrain& terrain, int place);
// Ground other buildings keep clear of at a place (its town hall and flag): centre, radius.
std::vector<std::pair<worldmap::Point2, double>> ReservedGround(const worldmap::Terrain& terrain, int place);
// A place's name over its district, turned to the camera; it names its parent, the district.
void MakePlaceLabel(SceneNode& label, bool city);
// The seven skies on the scene's sky object, and which one this chunk shows.
void AddSkyChoice(SceneNode& sky, int chunk);
// Everything else listed above, into the scene's districts and stops and a root "Bendera".
// Runs after the places and stops are built.
void AddAmbientScenery(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk,
                       TerrainScene& out);

// A flag's cloth waving (FlagAnimatedMesh on the frames of FlagFrameContainer) from the top of
// a pole at `at`, `top` metres up, added to `root`.
void AddFlagCloth(SceneNode& root, worldmap::Point2 at, double top, worldmap::Rng& rng);
// The root "BenderaFrame": one child per frame mesh, drawn by nothing itself.
SceneNode FlagFrameContainer();

// The shared meshes, and the materials of the ambient scenery (the skies' too).
std::vector<NamedMesh> AmbientSharedMeshes();
nlohmann::json AmbientMaterials();

}  // namespace lintas::content
