// Spawners and their paths along every road of a chunk.
#include "content/traffic_layout.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lintas::content {

namespace {

using worldmap::Point2;

constexpr double kPointSpacing = 30.0;  // metres between path points
constexpr double kSampleStep = 5.0;     // metres between tests of which chunk a road is in
constexpr double kAboveRoad = 0.3;      // vehicles are placed this high and settle
constexpr int kEnumDirJalurKiri = 0;    // lane 0 runs forward on the left, lane 1 back
// Lanes stop short of the places where roads end, just past the junction's stop lines (16 m),
// so the lanes of different roads never cross inside the junction: the cars find their own
// way across onto the lane that starts on the road they go on by.
constexpr double kJunctionInset = 10.0;

struct Run {
    int road;
    double from, to;
};

// Where each road runs inside the chunk, as arc-length ranges.
std::vector<Run> RunsIn(const worldmap::ChunkLayout& layout, const worldmap::RoadNetwork& network, int chunk) {
    std::vector<Run> runs;
    for (size_t r = 0; r < network.roads().size(); ++r) {
        const worldmap::Polyline& line = network.roads()[r].line;
        double start = -1.0;
        for (double s = 0.0;; s = std::min(line.length(), s + kSampleStep)) {
            const bool inside = layout.ChunkAt(line.PointAt(s)) == chunk;
            if (inside && start < 0) start = s;
            const bool last = s >= line.length();
            if (start >= 0 && (!inside || last)) {
                runs.push_back({static_cast<int>(r), start, inside ? s : s - kSampleStep});
                start = -1.0;
            }
            if (last) break;
        }
    }
    return runs;
}

}  // namespace

void AddTraffic(const worldmap::Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const worldmap::RoadNetwork& network = terrain.network();
    SceneNode root;
    root.name = "Lalulintas";
    int k = 0;
    for (const Run& run : RunsIn(layout, network, chunk)) {
        const worldmap::Polyline& line = network.roads()[run.road].line;
        const double from = run.from <= 0.0 ? kJunctionInset : run.from;
        const double to = run.to >= line.length() ? line.length() - kJunctionInset : run.to;
        const int points = static_cast<int>((to - from) / kPointSpacing) + 1;
        if (points < 2) continue;  // too short a stretch for a lane
        // Unique over every scene, so the path table never renames one.
        SceneNode& path = root.AddChild("Jalur_" + out.scene.name + "_" + std::to_string(k++));
        nlohmann::json refs = nlohmann::json::array();
        const double step = (to - from) / (points - 1);
        for (int i = 0; i < points; ++i) {
            const double s = from + step * i;
            const Point2 p = line.PointAt(s);
            SceneNode& point = path.AddChild("Titik" + std::to_string(i));
            point.position = {p.x, terrain.RoadHeight(run.road, s) + kAboveRoad, p.z};
            refs.push_back(ObjectRef("Lalulintas/" + path.name + "/" + point.name));
        }
        nlohmann::json& spawner = path.AddComponent("TrafficManager");
        spawner["numberOfWays"] = 2;
        spawner["lineSpacing"] = worldmap::Terrain::kLaneWidth;
        spawner["direction"] = kEnumDirJalurKiri;
        spawner["pathPointTransform"] = refs;
        path.AddComponent("PathManager")["waypoints"] = std::move(refs);
    }
    if (k > 0) out.scene.roots.push_back(std::move(root));
}

}  // namespace lintas::content
