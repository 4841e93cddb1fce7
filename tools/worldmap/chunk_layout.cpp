// Chunk assignment, run merging and streaming trigger placement.
#include "worldmap/chunk_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lintas::worldmap {

namespace {

// Cuts a road network's plane into tiles, gives each tile to a chunk and derives road crossings
// and trigger pairs from the result. The constructor does all the work, and its order matters: the
// grid comes first, then nearest-seed ownership, then merging, and only then the chunks, crossings
// and triggers read from the final owners. Tile ownership is the shared state; RoadRuns samples it
// along a road at this step, and both merging and crossings rely on those runs. Chunk indices
// equal seed indices throughout.
constexpr double kRunSampleStep = 5.0;
// Moving a tile affects every road over it, so one road's fix can undo another's. The cap ends the
// loop even if tiles are still moving.
constexpr int kMaxMergePasses = 16;

}  // namespace

// The network is held by reference and read again by RouteChunks, so it must outlive the layout.
// It needs at least one road point and one chunk seed, or the grid and the owners have nothing to
// rest on.
ChunkLayout::ChunkLayout(const RoadNetwork& network) : network_(network) {
    Point2 lo{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Point2 hi{-lo.x, -lo.z};
    for (const Road& road : network.roads()) {
        for (Point2 p : road.line.points) {
            lo = {std::min(lo.x, p.x), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.z, p.z)};
        }
    }
    // Rounding down keeps the origin on a multiple of the tile size. With the lowest x at 100,
    // (100 - 1500) / 256 is -5.47, which gives -6 tiles or -1536. A highest x of 5000 then needs
    // 8036 / 256, rounded up to 32 columns.
    gridOrigin_ = {std::floor((lo.x - kMargin) / kTileSize) * kTileSize,
                   std::floor((lo.z - kMargin) / kTileSize) * kTileSize};
    columns_ = static_cast<int>(std::ceil((hi.x + kMargin - gridOrigin_.x) / kTileSize));
    rows_ = static_cast<int>(std::ceil((hi.z + kMargin - gridOrigin_.z) / kTileSize));
    AssignNearestSeeds();
    for (int pass = 0; pass < kMaxMergePasses && MergeShortRuns(); ++pass) {
    }
    CollectChunks();
    FindCrossings();
    PlaceTriggers();
}

// Tiles are numbered row by row: with 32 columns, tile 70 is column 6 of row 2. The index is not
// checked.
Point2 ChunkLayout::TileMin(int tile) const {
    return {gridOrigin_.x + (tile % columns_) * kTileSize,
            gridOrigin_.z + (tile / columns_) * kTileSize};
}

int ChunkLayout::TileAt(Point2 p) const {
    // The floor matters just outside the grid: a plain cast would turn -0.3 into column 0 instead
    // of rejecting the point.
    const int c = static_cast<int>(std::floor((p.x - gridOrigin_.x) / kTileSize));
    const int r = static_cast<int>(std::floor((p.z - gridOrigin_.z) / kTileSize));
    if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return -1;
    return r * columns_ + c;
}

int ChunkLayout::ChunkAt(Point2 p) const {
    const int tile = TileAt(p);
    return tile < 0 ? -1 : owner_[tile];
}

int ChunkLayout::FindChunk(const std::string& scene) const {
    for (size_t i = 0; i < chunks_.size(); ++i) {
        if (chunks_[i].scene == scene) return static_cast<int>(i);
    }
    return -1;
}

void ChunkLayout::AssignNearestSeeds() {
    const std::vector<ChunkSeed>& seeds = network_.map().chunks;
    owner_.assign(static_cast<size_t>(columns_) * rows_, 0);
    for (int tile = 0; tile < columns_ * rows_; ++tile) {
        const Point2 centre = TileMin(tile) + Point2{kTileSize / 2, kTileSize / 2};
        double best = std::numeric_limits<double>::max();
        for (size_t s = 0; s < seeds.size(); ++s) {
            const double d = Distance(centre, seeds[s].position);
            // The strict comparison gives a tile equally far from two seeds to the earlier one.
            if (d < best) {
                best = d;
                owner_[tile] = static_cast<int>(s);
            }
        }
    }
}

// Splits a road into stretches of one chunk each. The runs join without gaps, from 0 to the road's
// length, and a chunk the road returns to gets a new run.
std::vector<ChunkLayout::Run> ChunkLayout::RoadRuns(const Road& road) const {
    std::vector<Run> runs;
    const double length = road.line.length();
    for (double s = 0.0;; s = std::min(length, s + kRunSampleStep)) {
        const int chunk = ChunkAt(road.line.PointAt(s));
        if (runs.empty() || runs.back().chunk != chunk) {
            // The edge is put half a step back from the sample that saw the change: chunk 0 at 395
            // and chunk 1 at 400 give an edge at 397.5.
            if (!runs.empty()) runs.back().end = s - kRunSampleStep / 2;
            runs.push_back({chunk, runs.empty() ? 0.0 : s - kRunSampleStep / 2, length});
        }
        if (s >= length) break;
    }
    return runs;
}

// Moves to `chunk` every tile under the road between arc lengths a and b owned by `from`.
bool ChunkLayout::Reassign(const Road& road, double a, double b, int from, int chunk) {
    bool moved = false;
    // Whole tiles move, so the change reaches well past the sampled stretch and may alter other
    // roads' runs too.
    for (double s = std::max(0.0, a); s <= std::min(road.line.length(), b); s += kRunSampleStep) {
        const int tile = TileAt(road.line.PointAt(s));
        if (tile >= 0 && owner_[tile] == from) {
            owner_[tile] = chunk;
            moved = true;
        }
    }
    return moved;
}

// Fixes the first too short run of each road; true if a tile moved. A short run in the
// middle of a road goes to its longer neighbour. A short run at a road's end instead grows
// into the next chunk, so the place there never leaves its own terrain scene: a city keeps a
// whole run, a town where roads meet at least kEndRun (shrinking its chunk would move the
// town's other roads across the edge, and those would grow it back, pass after pass).
bool ChunkLayout::MergeShortRuns() {
    const WorldMap& map = network_.map();
    bool moved = false;
    for (const Road& road : network_.roads()) {
        // Runs are read afresh for each road, because roads handled earlier in this pass may have
        // moved tiles under it.
        const std::vector<Run> runs = RoadRuns(road);
        if (runs.size() < 2) continue;
        for (size_t i = 0; i < runs.size(); ++i) {
            const Run& run = runs[i];
            const bool first = i == 0;
            const bool last = i + 1 == runs.size();
            // With at least two runs, no run is both first and last, so one end place is enough.
            const int endPlace = first ? road.from : last ? road.to : -1;
            const double needed = endPlace < 0                 ? kMinRun
                                  : map.places[endPlace].isCity ? kMinRun
                                                                : kEndRun;
            if (run.end - run.begin >= needed) continue;
            if (first && endPlace >= 0) {
                // A town's run from 0 to 150 is short of 200, so tiles under 145 to 210 pass from
                // the second run's chunk to the town's. Tiles of a third chunk in that stretch
                // wait for a later pass.
                moved |= Reassign(road, run.end - kRunSampleStep, needed + kRunSampleStep * 2,
                                  runs[1].chunk, run.chunk);
            } else if (last && endPlace >= 0) {
                const double length = road.line.length();
                // The same from the far end: on a road of 3000 ending at a city, a last run from
                // 2700 takes over tiles under 2590 to 2705.
                moved |= Reassign(road, length - needed - kRunSampleStep * 2,
                                  run.begin + kRunSampleStep, runs[i - 1].chunk, run.chunk);
            } else {
                const Run& prev = runs[i - 1];
                const Run& next = runs[i + 1];
                // Equal neighbours favour the earlier one. If both belong to the same chunk, the
                // three runs become one.
                const Run& into = prev.end - prev.begin >= next.end - next.begin ? prev : next;
                moved |= Reassign(road, run.begin - kRunSampleStep, run.end + kRunSampleStep,
                                  run.chunk, into.chunk);
            }
            break;  // runs of this road changed; look again on the next pass
        }
    }
    return moved;
}

void ChunkLayout::CollectChunks() {
    chunks_.clear();
    for (const ChunkSeed& seed : network_.map().chunks) {
        // A seed that lost all its tiles still gets an entry, which keeps the indices in owner_
        // valid.
        chunks_.push_back({seed.scene, seed.position, {}, {}, {}});
    }
    for (int tile = 0; tile < columns_ * rows_; ++tile) {
        Chunk& chunk = chunks_[owner_[tile]];
        const Point2 lo = TileMin(tile);
        const Point2 hi = lo + Point2{kTileSize, kTileSize};
        // The first tile sets the box outright, so the starting values of the bounds never stretch
        // it.
        if (chunk.tiles.empty()) {
            chunk.boundsMin = lo;
            chunk.boundsMax = hi;
        }
        chunk.boundsMin = {std::min(chunk.boundsMin.x, lo.x), std::min(chunk.boundsMin.z, lo.z)};
        chunk.boundsMax = {std::max(chunk.boundsMax.x, hi.x), std::max(chunk.boundsMax.z, hi.z)};
        chunk.tiles.push_back(tile);
    }
}

void ChunkLayout::FindCrossings() {
    crossings_.clear();
    const std::vector<Road>& roads = network_.roads();
    for (size_t r = 0; r < roads.size(); ++r) {
        const std::vector<Run> runs = RoadRuns(roads[r]);
        for (size_t i = 1; i < runs.size(); ++i) {
            // A run begins where the one before it ends, so its begin is the edge itself.
            crossings_.push_back({static_cast<int>(r), runs[i].begin, runs[i - 1].chunk, runs[i].chunk});
        }
    }
}

void ChunkLayout::PlaceTriggers() {
    triggers_.clear();
    for (const ChunkCrossing& c : crossings_) {
        const Polyline& line = network_.roads()[c.road].line;
        auto make = [&](int in, int next, double triggerAt, double placeAt, bool forward) {
            StreamingTrigger t;
            t.chunk = in;
            t.nextChunk = next;
            t.road = c.road;
            t.triggerAt = triggerAt;
            t.placeAt = placeAt;
            t.triggerPosition = line.PointAt(triggerAt);
            t.placePosition = line.PointAt(placeAt);
            const Point2 dir = line.DirectionAt(placeAt);
            t.heading = HeadingDegrees(forward ? dir : dir * -1.0);
            triggers_.push_back(t);
        };
        // For an edge at 1000 the forward trigger is at 940 and places the vehicle at 1130; the
        // one for the way back is at 1060 and places it at 870. Each placement is thus 70 beyond
        // the opposite trigger, heading away from the edge.
        make(c.before, c.after, c.at - kTriggerInset, c.at + kPlacementReach, true);
        make(c.after, c.before, c.at + kTriggerInset, c.at - kPlacementReach, false);
    }
}

std::vector<int> ChunkLayout::RouteChunks(const Route& route) const {
    std::vector<int> sequence;
    const Polyline line = network_.RouteLine(route);
    // The step is clamped to the length, so the destination itself is sampled before the loop
    // ends.
    for (double s = 0.0;; s = std::min(line.length(), s + kRunSampleStep)) {
        const int chunk = ChunkAt(line.PointAt(s));
        // Only repeats in a row are dropped, so a chunk the route comes back to is listed again.
        if (sequence.empty() || sequence.back() != chunk) sequence.push_back(chunk);
        if (s >= line.length()) break;
    }
    return sequence;
}

}  // namespace lintas::worldmap
