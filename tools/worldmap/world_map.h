// The hand-written map of Java (assets/map.json) read into plain records, with every name
// resolved and every position projected to world metres. Depends on nlohmann-json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "worldmap/geo.h"

namespace lintas::worldmap {

struct Place {
    std::string name;
    LatLon geo;
    Point2 position;
    bool isCity = false;
    bool harbour = false;  // a ferry harbour on the shore
};

// A road through named places, in driving order from the first to the last.
struct RoadDescription {
    std::string name;
    std::vector<int> places;  // indices into WorldMap::places
};

struct Mountain {
    std::string name;
    Point2 position;
    double height = 0.0;  // world metres above the plain
    double radius = 0.0;  // world metres to the foot
    bool crater = false;
};

// A named line across the map: a river from its source to the mouth, or a railway.
struct MapLine {
    std::string name;
    std::vector<Point2> points;
};
using River = MapLine;
using Railway = MapLine;

struct ChunkSeed {
    std::string scene;
    Point2 position;
};

struct WorldMap {
    double scale = 1.0;  // real metres per world metre
    std::vector<Place> places;  // the eight cities first, in the order of the file
    std::vector<RoadDescription> roads;
    std::vector<Point2> land;  // outline of the island; outside is sea
    std::vector<Mountain> mountains;
    std::vector<River> rivers;
    std::vector<Railway> railways;
    std::vector<ChunkSeed> chunks;

    [[nodiscard]] int FindPlace(const std::string& name) const;
    [[nodiscard]] std::vector<int> Cities() const;
};

struct MapLoadResult {
    std::optional<WorldMap> map;
    std::string error;  // why the map was refused; empty on success
};

// Parses the map text. A broken file, an unknown place name or a road of fewer than two
// places is refused with an error that names the offending entry.
MapLoadResult ParseWorldMap(const std::string& text);
MapLoadResult LoadWorldMap(const std::filesystem::path& file);

}  // namespace lintas::worldmap
