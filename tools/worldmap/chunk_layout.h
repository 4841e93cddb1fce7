// The cut of the world into terrain scenes ("Terrain" + number). The plane is tiled; each
// tile belongs to the chunk whose seed is nearest, then tiles are moved so every road stays
// in one chunk long enough for a streaming trigger pair. Where a road crosses from one chunk
// into another there is a trigger on each side, naming the chunk across the edge and
// carrying a placement point beyond the opposite trigger. Depends on road_network.h.
#pragma once

#include <string>
#include <vector>

#include "worldmap/road_network.h"

namespace lintas::worldmap {

struct Chunk {
    std::string scene;
    Point2 seed;
    Point2 boundsMin;  // union of the chunk's tiles
    Point2 boundsMax;
    std::vector<int> tiles;  // indices into ChunkLayout tiles, row-major
};

// A road's passage from one chunk into the next, at arc length `at` of the road.
struct ChunkCrossing {
    int road = -1;
    double at = 0.0;
    int before = -1;  // chunk on the lower arc length side
    int after = -1;
};

// One streaming trigger: it lies in `chunk`, loads `nextChunk`, and the vehicle is placed at
// `placeAt` on the same road facing along `heading` (degrees about y, 0 = +z).
struct StreamingTrigger {
    int chunk = -1;
    int nextChunk = -1;
    int road = -1;
    double triggerAt = 0.0;
    double placeAt = 0.0;
    Point2 triggerPosition;
    Point2 placePosition;
    double heading = 0.0;
};

class ChunkLayout {
public:
    static constexpr double kTileSize = 256.0;
    // A road stays at least this long in a chunk between two edges.
    static constexpr double kMinRun = 400.0;
    // Trigger distance before the edge, and placement distance beyond it.
    static constexpr double kTriggerInset = 60.0;
    static constexpr double kPlacementReach = 130.0;
    // An edge stays this far from a road's end at a town: the placement point beyond it and
    // a vehicle's length fit before the town, whichever road the trip goes on by.
    static constexpr double kEndRun = 200.0;
    static_assert(kEndRun >= kPlacementReach + 30.0);
    // Margin of tiles around the road network.
    static constexpr double kMargin = 1500.0;

    explicit ChunkLayout(const RoadNetwork& network);

    [[nodiscard]] const std::vector<Chunk>& chunks() const { return chunks_; }
    [[nodiscard]] const std::vector<ChunkCrossing>& crossings() const { return crossings_; }
    [[nodiscard]] const std::vector<StreamingTrigger>& triggers() const { return triggers_; }

    [[nodiscard]] int FindChunk(const std::string& scene) const;
    [[nodiscard]] int ChunkAt(Point2 p) const;

    // Scenes a vehicle passes on a route, in order, starting with the origin's.
    [[nodiscard]] std::vector<int> RouteChunks(const Route& route) const;

    // Tile grid.
    [[nodiscard]] int columns() const { return columns_; }
    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] Point2 gridOrigin() const { return gridOrigin_; }
    [[nodiscard]] Point2 TileMin(int tile) const;
    [[nodiscard]] int TileAt(Point2 p) const;  // -1 outside the grid

private:
    void AssignNearestSeeds();
    bool MergeShortRuns();
    bool Reassign(const Road& road, double a, double b, int from, int chunk);
    void CollectChunks();
    void FindCrossings();
    void PlaceTriggers();

    struct Run {
        int chunk;
        double begin;
        double end;
    };
    [[nodiscard]] std::vector<Run> RoadRuns(const Road& road) const;

    const RoadNetwork& network_;
    Point2 gridOrigin_;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<int> owner_;  // chunk index per tile
    std::vector<Chunk> chunks_;
    std::vector<ChunkCrossing> crossings_;
    std::vector<StreamingTrigger> triggers_;
};

}  // namespace lintas::worldmap
