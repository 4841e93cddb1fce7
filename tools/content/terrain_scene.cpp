// Building one terrain scene from the map, the terrain and the chunk layout.
#include "content/terrain_scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "content/building_styles.h"
#include "content/buildable_ground.h"
#include "content/city_anchor.h"
#include "content/ground_blocks.h"
#include "content/horizon_ground.h"
#include "content/landscape_zones.h"
#include "content/ambient_layout.h"
#include "content/people_content.h"
#include "content/road_furniture.h"
#include "content/roadside_stalls.h"
#include "content/traffic_layout.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::ChunkLayout;
using worldmap::Point2;
using worldmap::Polyline;
using worldmap::Terrain;
using V3 = std::array<float, 3>;

// Metres between cross-sections of the drawn road. BuildRoadCollision steps its bridge rails by
// the same length from the same start, so the solid rails stand exactly where the drawn ones do.
constexpr double kRoadStep = 5.0;
constexpr float kRailHeight = 1.1f;  // metres above the deck
constexpr double kAnchorSpacing = 500.0;
constexpr double kCinematicSpacing = 700.0;
// Metres an anchor keeps from a place where its road passes into another chunk. Where the road
// itself ends, AddAnchors keeps 100 m instead.
constexpr double kAnchorClearOfEdges = 250.0;

V3 F3(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

std::string Folder(const std::string& scene) { return "terrain/" + scene + "/"; }

// Makes a name fit for a file or node name: each byte that is not a letter or digit becomes an
// underscore, so "Kota-1 A" gives "Kota_1_A". Names that differ only in such characters come out
// the same. The cast is needed because isalnum is undefined for negative char values.
std::string Sanitized(const std::string& name) {
    std::string out;
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return out;
}

// Road stretches of one chunk: [from, to] of a road between its chunk edges.
struct Stretch {
    int road;
    double from;
    double to;
};

// Walks each road from its start to its end and switches the current chunk at each crossing,
// keeping the pieces that lie in the wanted chunk. A 1000 m road that goes from chunk A to B at
// 300 and back at 700 gives A two stretches, 0 to 300 and 700 to 1000, and B one, 300 to 700.
std::vector<Stretch> StretchesIn(const ChunkLayout& layout, const worldmap::RoadNetwork& network, int chunk) {
    std::vector<Stretch> out;
    for (size_t r = 0; r < network.roads().size(); ++r) {
        const Polyline& line = network.roads()[r].line;
        std::vector<worldmap::ChunkCrossing> edges;
        for (const auto& c : layout.crossings()) {
            if (c.road == static_cast<int>(r)) edges.push_back(c);
        }
        // The walk below takes each crossing as the end of one stretch and the start of the next,
        // so they must come in order along the road or stretches would run backwards.
        std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
        double from = 0.0;
        // A road without crossings stays in one chunk, which its first point tells; otherwise the
        // first crossing names the chunk the road starts in.
        int current = edges.empty() ? layout.ChunkAt(line.PointAt(0)) : edges.front().before;
        // One turn more than there are crossings: the last one closes the stretch that runs to the
        // road's end.
        for (size_t i = 0; i <= edges.size(); ++i) {
            const double to = i < edges.size() ? edges[i].at : line.length();
            if (current == chunk) out.push_back({static_cast<int>(r), from, to});
            if (i < edges.size()) {
                from = edges[i].at;
                current = edges[i].after;
            }
        }
    }
    return out;
}

// Terraces share the grass material here. AddTiles builds its terrace cells before it would ask
// for a material, so this case serves the coarse horizon ground, where a terrace is just a green
// slope.
const char* GroundMaterial(GroundCover cover) {
    switch (cover) {
        case GroundCover::kSand: return "Sand";
        case GroundCover::kTambak: return "Tambak";
        case GroundCover::kMangrove: return "Bakau";
        case GroundCover::kRock: return "Rock";
        case GroundCover::kSawah: return "Sawah";
        case GroundCover::kForest: return "Hutan";
        case GroundCover::kTerrace:
        case GroundCover::kGrass: break;
    }
    return "Grass";
}


// A ferry dock running from the shore out to sea, on piles, with a ramp marker at its head.
void AddHarbour(const Terrain& terrain, const worldmap::Place& place, const std::string& folder, SceneNode& district,
                TerrainScene& out) {
    // Tries sixteen directions 22.5 degrees apart and takes the first with sea 90 m out, which is
    // also the dock's length, so its head then stands over water. If none has sea, the dock runs
    // towards +x.
    Point2 seaward{1, 0};
    for (int k = 0; k < 16; ++k) {
        const Point2 dir{std::cos(k * std::numbers::pi / 8), std::sin(k * std::numbers::pi / 8)};
        if (terrain.IsSea(place.position + dir * 90.0)) {
            seaward = dir;
            break;
        }
    }
    const double length = 90.0;
    const Point2 centre = place.position + seaward * (length / 2);
    const double yaw = worldmap::HeadingDegrees(seaward);
    // The deck is never lower than y = 2, however low the shore is.
    const double deck = std::max(2.0, terrain.Height(place.position));
    Mesh dock;
    // The slab reaches from 1.2 m below the deck height up to it, and the piles below reach from y
    // = -8 to the slab's underside.
    dock.AddYawedBox("Concrete", "Concrete", F3(centre.x, deck - 1.2, centre.z), F3(24, 1.2, length), static_cast<float>(yaw), {4, 4});
    // Measured from the dock's middle: rows at -40, -25, -10, 5, 20 and 35 m, two piles in each,
    // 10 m either side of the centre line and so within the 24 m width.
    for (double along = -length / 2 + 5; along <= length / 2; along += 15) {
        for (double side : {-10.0, 10.0}) {
            const Point2 q = centre + seaward * along + RightOf(seaward) * side;
            dock.AddYawedBox("Concrete", "Concrete", F3(q.x, -8.0, q.z), F3(1.2, deck - 1.2 + 8.0, 1.2), static_cast<float>(yaw), {1, 1});
        }
    }
    const std::string path = folder + "dermaga_" + Sanitized(place.name) + ".lmesh";
    SceneNode& node = district.AddChild("Dermaga");
    // The dock's vertices are in world coordinates while the district node stands at the place, so
    // this offset cancels the parent's position. The terminal and the merged buildings in
    // AddPlaces do the same.
    node.position = {-place.position.x, 0, -place.position.z};
    // The same layer as the road nodes of AddRoads, so a search for roads finds the dock too.
    node.layer = 8;
    AttachMesh(node, path, dock);
    AttachMeshCollider(node, dock, "Hard");
    // The mesh is moved away here, so the drawn mesh and the collider must be attached before this
    // line.
    out.meshes.push_back({path, std::move(dock)});
    // The ferry's position is relative to the district, unlike the dock's vertices: seaward times
    // length is the dock's head as seen from the place.
    AddFerry(seaward * length, deck, seaward, folder, district, out);
}

}  // namespace

// Samples cross-sections along the road from one distance to the other, then joins each
// neighbouring pair with quads for lanes, shoulders and either bridge parts or embankment skirts.
// Positions are in world space. When from is not below to there is a single section and so no
// surface.
Mesh BuildRoadMesh(const Terrain& terrain, int road, double from, double to) {
    Mesh mesh;
    const Polyline& line = terrain.network().roads()[road].line;
    const double paved = Terrain::kPavedHalfWidth;
    const double edge = Terrain::kRoadHalfWidth;
    struct Section {
        Point2 p, right;
        double y, s;
        bool bridge;
    };
    std::vector<Section> sections;
    // The break is the only way out: the last step is cut short so that a section falls exactly on
    // the end. From 0 to 12 the sections lie at 0, 5, 10 and 12.
    for (double s = from;; s = std::min(to, s + kRoadStep)) {
        const Point2 p = line.PointAt(s);
        // The 5 cm lift keeps the surface clear of the road height it is taken from.
        // BuildRoadCollision adds the same lift, so what is driven on matches what is seen.
        sections.push_back({p, RightOf(line.DirectionAt(s)), terrain.RoadHeight(road, s) + 0.05, s,
                            terrain.OnBridge(road, s)});
        if (s >= to) break;
    }
    // A point beside the section's centre: positive offsets lie to the right of the road's
    // direction, negative to the left, and dy counts from the road surface.
    auto at = [](const Section& c, double offset, double dy) {
        const Point2 q = c.p + c.right * offset;
        return F3(q.x, c.y + dy, q.z);
    };
    for (size_t i = 1; i < sections.size(); ++i) {
        const Section& a = sections[i - 1];
        const Section& b = sections[i];
        // Texture rows come from the distance along the whole road, not from this piece's start,
        // so the markings run on unbroken where two chunks' pieces meet. The picture repeats every
        // 20 m: 40 m along the road is row 2.
        const float va = static_cast<float>(a.s / 20.0), vb = static_cast<float>(b.s / 20.0);
        // Lanes: u across the paved width carries the edge and centre lines of the texture.
        mesh.AddQuadUv("Asphalt", {at(a, -paved, 0), at(a, paved, 0), at(b, paved, 0), at(b, -paved, 0)},
                       {{{0, va}, {1, va}, {1, vb}, {0, vb}}});
        // The shoulder texture repeats every 5 m and also counts from the road's start. The
        // shoulders fall 6 cm from the paved edge to the outer edge.
        const float sa = static_cast<float>(a.s / 5.0), sb = static_cast<float>(b.s / 5.0);
        mesh.AddQuadUv("Shoulder", {at(a, -edge, -0.06), at(a, -paved, 0), at(b, -paved, 0), at(b, -edge, -0.06)},
                       {{{0, sa}, {1, sa}, {1, sb}, {0, sb}}});
        mesh.AddQuadUv("Shoulder", {at(a, paved, 0), at(a, edge, -0.06), at(b, edge, -0.06), at(b, paved, 0)},
                       {{{0, sa}, {1, sa}, {1, sb}, {0, sb}}});
        // One end on the bridge is enough, so the rails reach over the step where the deck meets
        // land. BuildRoadCollision uses the same test; change both together or drawn and solid
        // rails part.
        if (a.bridge || b.bridge) {
            // Rails on both edges, faced both ways, and the deck's underside.
            for (double side : {-edge, edge}) {
                const std::array<V3, 4> rail{at(a, side, 0), at(a, side, kRailHeight), at(b, side, kRailHeight), at(b, side, 0)};
                mesh.AddQuadUv("Steel", rail, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
                // The same corners in reverse order turn the face round, so the rail is seen from
                // the other side as well.
                mesh.AddQuadUv("Steel", {rail[3], rail[2], rail[1], rail[0]}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
            }
            // Wound the opposite way to the lanes, so it faces down. It lies 0.8 m under the
            // surface, where the piers' tops end.
            mesh.AddQuadUv("Concrete", {at(a, -edge, -0.8), at(b, -edge, -0.8), at(b, edge, -0.8), at(a, edge, -0.8)},
                           {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
        } else {
            // Skirts down the embankment hide the seam with the ground.
            mesh.AddQuadUv("Shoulder", {at(a, -edge - 2.0, -1.5), at(a, -edge, -0.06), at(b, -edge, -0.06), at(b, -edge - 2.0, -1.5)},
                           {{{0, sa}, {1, sa}, {1, sb}, {0, sb}}});
            mesh.AddQuadUv("Shoulder", {at(a, edge, -0.06), at(a, edge + 2.0, -1.5), at(b, edge + 2.0, -1.5), at(b, edge, -0.06)},
                           {{{0, sa}, {1, sa}, {1, sb}, {0, sb}}});
        }
    }
    // Piers under the decks every 30 m.
    double lastPier = -1e9;
    for (const Section& c : sections) {
        // The distance is measured from the last pier set, and the very low starting value lets
        // the first bridge section have one. A bridge with sections from 100 to 170 m gets piers
        // at 100, 130 and 160. The count carries on from one bridge to the next within a piece.
        if (!c.bridge || c.s - lastPier < 30.0) continue;
        lastPier = c.s;
        for (double side : {-3.0, 3.0}) {
            const Point2 q = c.p + c.right * side;
            const double top = c.y - 0.8;
            const double bottom = -8.0;
            // AddBox is given the middle height here, halfway between the deck's underside and y =
            // -8, whereas the AddYawedBox calls in AddHarbour give the lower end.
            mesh.AddBox("Concrete", F3(q.x, (top + bottom) / 2, q.z), F3(1.4, top - bottom, 1.4));
        }
    }
    return mesh;
}

// Builds one flat strip per step across the full road width, leaving out the shoulders' 6 cm fall,
// the skirts, the underside and the piers. Call it with the same from and to as BuildRoadMesh, as
// AddRoads does, so that both cover the same piece.
Mesh BuildRoadCollision(const Terrain& terrain, int road, double from, double to) {
    // The driven surface only, sampled coarser than the drawn road: lanes and shoulders.
    constexpr double kStep = 10.0;
    Mesh mesh;
    const Polyline& line = terrain.network().roads()[road].line;
    const double edge = Terrain::kRoadHalfWidth;
    auto corner = [&](double s, double offset) {
        const Point2 q = line.PointAt(s) + RightOf(line.DirectionAt(s)) * offset;
        return F3(q.x, terrain.RoadHeight(road, s) + 0.05, q.z);
    };
    // The last strip is cut short at the end: 0 to 25 gives strips 0 to 10, 10 to 20 and 20 to 25.
    for (double s = from; s < to; s += kStep) {
        const double t = std::min(to, s + kStep);
        mesh.AddQuadUv("Asphalt", {corner(s, -edge), corner(s, edge), corner(t, edge), corner(t, -edge)},
                       {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    }
    // A bridge's rails hold a vehicle on the deck: a wall of their height along both edges,
    // faced both ways, wherever the deck runs over water.
    const auto lift = [](V3 p, float dy) { return V3{p[0], p[1] + dy, p[2]}; };
    // Rails follow the finer step of the drawn road rather than the 10 m of the surface, so they
    // bend where the visible rails bend.
    for (double s = from; s < to; s += kRoadStep) {
        const double t = std::min(to, s + kRoadStep);
        if (!terrain.OnBridge(road, s) && !terrain.OnBridge(road, t)) continue;
        for (double side : {-edge, edge}) {
            const V3 a = corner(s, side), b = corner(t, side);
            const std::array<V3, 4> rail{a, lift(a, kRailHeight), lift(b, kRailHeight), b};
            mesh.AddQuadUv("Steel", rail, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
            mesh.AddQuadUv("Steel", {rail[3], rail[2], rail[1], rail[0]}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
        }
    }
    return mesh;
}

// Rail crossings are searched once for the network and the same list serves each chunk. The far
// land is laid out from the layout's grid origin, which AddHorizon also snaps to.
TerrainSceneBuilder::TerrainSceneBuilder(const Terrain& terrain, const ChunkLayout& layout)
    : terrain_(terrain),
      layout_(layout),
      railCrossings_(worldmap::FindRailCrossings(terrain.network(), layout)),
      planter_(terrain),
      farLand_(terrain, layout.gridOrigin()) {}

// The factor 0.71 is just over half the diagonal of a unit square, so a tile with even a corner
// within reach of a road counts. AddTiles, AddHorizon and AddTrees all ask this; their answers
// must agree, or there would be holes, doubled ground or trees over nothing.
bool TerrainSceneBuilder::TileHasGround(int tile) const {
    const Point2 centre = layout_.TileMin(tile) + Point2{ChunkLayout::kTileSize / 2, ChunkLayout::kTileSize / 2};
    return terrain_.NearestRoad(centre, kTerrainReach + ChunkLayout::kTileSize * 0.71).road >= 0;
}

// Builds the scene of one chunk, an index into the layout's chunks. The name is set first because
// the steps after it read it for the folder of their meshes and grids.
TerrainScene TerrainSceneBuilder::Build(int chunk) const {
    TerrainScene out;
    out.scene.name = layout_.chunks()[chunk].scene;
    AddTiles(chunk, out);
    AddRoads(chunk, out);
    AddWater(chunk, out);
    AddStreaming(chunk, out);
    AddAnchors(chunk, out);
    AddPlaces(chunk, out);
    AddTrees(chunk, out);
    AddHorizon(chunk, out);
    AddStops(terrain_, layout_, chunk, out);
    AddTownLife(terrain_, layout_, chunk, out);
    AddJunctionLights(terrain_, layout_, chunk, out);
    AddRailCrossings(terrain_, railCrossings_, chunk, out);
    AddRoadside(terrain_, layout_, chunk, out);
    AddTraffic(terrain_, layout_, chunk, out);
    AddAmbientScenery(terrain_, layout_, chunk, out);
    SceneNode sky;
    sky.name = "Langit";
    AddSkyChoice(sky, chunk);
    nlohmann::json& sun = sky.AddComponent("Light");
    sun["color"] = {1.0, 0.96, 0.88, 1.0};
    // The sky node also carries the sun, so turning this node sets the direction of the light.
    sky.euler = {50, -30, 0};
    out.scene.roots.push_back(std::move(sky));
    return out;
}

// Samples each tile's heights once and uses them for the mesh, the ground cover and the collider
// grid, so that these agree. The meshes are gathered and handed on together at the end; the
// colliders stay one per tile.
void TerrainSceneBuilder::AddTiles(int chunk, TerrainScene& out) const {
    SceneNode root;
    root.name = "Tanah";
    const std::string scene = out.scene.name;
    const double cell = ChunkLayout::kTileSize / kTileCells;
    // Points along a side, one more than the cells: neighbouring tiles both hold the points of
    // their shared edge.
    const int n = kTileCells + 1;
    std::vector<GroundTile> ground;
    for (int tile : layout_.chunks()[chunk].tiles) {
        if (!TileHasGround(tile)) continue;
        const Point2 lo = layout_.TileMin(tile);
        // Heights with a one-cell border, for normals that match across tiles.
        std::vector<double> h(static_cast<size_t>((n + 2) * (n + 2)));
        // Takes i and j from -1 to n; the added ones shift the border to row and column 0. H(-1,
        // -1) is element 0 and H(0, 0) is element n + 3.
        auto H = [&](int i, int j) -> double& { return h[static_cast<size_t>((j + 1) * (n + 2) + (i + 1))]; };
        for (int j = -1; j <= n; ++j) {
            for (int i = -1; i <= n; ++i) H(i, j) = terrain_.Height(lo + Point2{i * cell, j * cell});
        }
        Mesh mesh;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // Slopes across two cells, from the neighbours on both sides; at a tile's edge
                // these are border heights. The normal is (-dx, 1, -dz) scaled to length one: a
                // slope of 1 along x alone gives about (-0.71, 0.71, 0).
                const double dx = (H(i + 1, j) - H(i - 1, j)) / (2 * cell);
                const double dz = (H(i, j + 1) - H(i, j - 1)) / (2 * cell);
                const double len = std::sqrt(dx * dx + 1 + dz * dz);
                // Tile-local positions; the texture keeps world coordinates so it runs on
                // seamlessly from tile to tile.
                const Point2 p = lo + Point2{i * cell, j * cell};
                // Pushed row by row with i running fastest, so point (i, j) is vertex j * n + i.
                // The cell loop below counts on that order.
                mesh.vertices.push_back({F3(i * cell, H(i, j), j * cell), F3(-dx / len, 1 / len, -dz / len),
                                         {static_cast<float>(p.x / 8.0), static_cast<float>(p.z / 8.0)}});
            }
        }
        for (int j = 0; j < kTileCells; ++j) {
            for (int i = 0; i < kTileCells; ++i) {
                const double avg = (H(i, j) + H(i + 1, j) + H(i, j + 1) + H(i + 1, j + 1)) / 4;
                // The steeper of the two cell edges that leave corner (i, j), as rise over run:
                // over a 10 m cell, rises of 3 m and 1 m would give 0.3.
                const double slope = std::max(std::abs(H(i + 1, j) - H(i, j)), std::abs(H(i, j + 1) - H(i, j))) / cell;
                const Point2 centre = lo + Point2{(i + 0.5) * cell, (j + 0.5) * cell};
                // Here a is corner (i, j) and b is (i, j + 1); adding one to either gives the
                // neighbour at i + 1.
                const auto a = static_cast<uint32_t>(j * n + i);
                const auto b = a + static_cast<uint32_t>(n);
                const GroundCover cover = CoverAt(terrain_.network().map(), centre, avg, slope, terrain_.ShoreAt(centre));
                // A terrace cell gets its own shape in place of the two plain triangles. The
                // collider grid below still takes the sampled heights for it.
                if (cover == GroundCover::kTerrace) {
                    AddTerraceCell(mesh, a, b, lo);
                    continue;
                }
                // Cells of different materials index the same corner vertices, so height and
                // shading run on where the cover changes.
                Submesh& s = mesh.For(GroundMaterial(cover));
                // Clockwise from above: (i,j) -> (i,j+1) -> (i+1,j+1).
                s.indices.insert(s.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
            }
        }
        SceneNode& node = root.AddChild("Petak" + std::to_string(tile));
        // This node carries the tile's collider; the drawn mesh goes to the ground blocks under
        // the same root. Heights are absolute, so y stays 0.
        node.position = {lo.x, 0, lo.z};
        NamedHeightGrid grid{Folder(scene) + "tanah_" + std::to_string(tile) + ".lgrid", n, n,
                             ChunkLayout::kTileSize, ChunkLayout::kTileSize, {}};
        grid.heights.reserve(static_cast<size_t>(n * n));
        // The border is left out: it served the normals, and the collider takes exactly the n by n
        // points the mesh has.
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) grid.heights.push_back(H(i, j));
        }
        AttachTerrainCollider(node, grid.path, "Soft");
        out.grids.push_back(std::move(grid));
        // Tiles are numbered row by row, so with 10 columns tile 23 is column 3 of row 2.
        ground.push_back({tile % layout_.columns(), tile / layout_.columns(), {lo.x, lo.z}, std::move(mesh)});
    }
    // Called after the loop, when the meshes of all the chunk's tiles with ground are at hand.
    AddGroundBlocks(ground, kTileCells, ChunkLayout::kTileSize, Folder(scene), root, out.meshes);
    out.scene.roots.push_back(std::move(root));
}

// Coarse ground around the chunk's own tiles, so mountains and the coast stand on the
// horizon. Its grid points fall on the tiles' grid, so the two meet along the tile edges.
void TerrainSceneBuilder::AddHorizon(int chunk, TerrainScene& out) const {
    const worldmap::Chunk& c = layout_.chunks()[chunk];
    const Point2 origin = layout_.gridOrigin();
    // Bounds on the far land's grid lines, where the coarser island takes over.
    auto snap = [&](double v, double o, bool up) {
        // Rounds outwards to a grid line counted from the grid origin, so the area never shrinks.
        // With an origin of 0 and a cell of 100, a lower bound of 130 becomes 100 and an upper one
        // 200.
        return o + (up ? std::ceil((v - o) / FarLand::kCell) : std::floor((v - o) / FarLand::kCell)) * FarLand::kCell;
    };
    const Point2 lo{snap(c.boundsMin.x - kHorizonReach, origin.x, false), snap(c.boundsMin.z - kHorizonReach, origin.z, false)};
    const Point2 hi{snap(c.boundsMax.x + kHorizonReach, origin.x, true), snap(c.boundsMax.z + kHorizonReach, origin.z, true)};
    // Sized for the whole layout because tile numbers run over the whole layout. Tiles of other
    // chunks stay false and so count as ground for the horizon to cover, since this scene holds no
    // detailed ground there.
    std::vector<bool> ownGround(static_cast<size_t>(layout_.columns() * layout_.rows()), false);
    for (int tile : c.tiles) ownGround[tile] = TileHasGround(tile);
    const HorizonField field{
        [&](Point2 p) { return terrain_.Height(p); },
        [&](Point2 centre, double height, double slope) {
            return std::string(GroundMaterial(CoverAt(terrain_.network().map(), centre, height, slope, terrain_.ShoreAt(centre))));
        },
        [&](Point2 p) {
            const int tile = layout_.TileAt(p);
            // A point outside the layout has a negative tile number, so that is tested before the
            // lookup.
            return tile >= 0 && ownGround[tile];
        }};
    Mesh mesh = HorizonGroundMesh(field, {lo, hi, c.boundsMin, c.boundsMax});
    // Added to the same mesh before it is split, so each sector can hold both the horizon ground
    // and the coarser land beyond it.
    farLand_.AppendOutside(mesh, lo, hi, c.boundsMin, c.boundsMax);
    SceneNode root;
    root.name = "Cakrawala";
    int k = 0;
    // Seen only: the detailed ground carries the collider. Far ground casts no shadow the
    // sun's map could show, and it is most of the ground's triangles.
    for (Mesh& sector : SplitIntoSectors(mesh, (c.boundsMin + c.boundsMax) * 0.5, kHorizonSectors)) {
        const std::string path = Folder(out.scene.name) + "cakrawala_" + std::to_string(k) + ".lmesh";
        // The number goes up here, after the path has used it, so node and mesh carry the same
        // one.
        SceneNode& node = root.AddChild("Sektor" + std::to_string(k++));
        AttachMesh(node, path, sector);
        // Sets the field on the component that AttachMesh has just added, so nothing may be
        // attached between the two lines.
        node.components.back().fields["castShadows"] = false;
        out.meshes.push_back({path, std::move(sector)});
    }
    if (k > 0) out.scene.roots.push_back(std::move(root));
}

void TerrainSceneBuilder::AddRoads(int chunk, TerrainScene& out) const {
    SceneNode root;
    root.name = "Jalan";
    const worldmap::RoadNetwork& network = terrain_.network();
    int k = 0;
    for (const Stretch& st : StretchesIn(layout_, network, chunk)) {
        const Polyline& line = network.roads()[st.road].line;
        // Pieces reach past a chunk edge by the overlap, so both neighbouring scenes hold the road
        // around it. At a real end of the road nothing is added, and the clamps keep both ends on
        // the line.
        const double from = std::max(0.0, st.from - (st.from > 0 ? kRoadOverlap : 0));
        const double to = std::min(line.length(), st.to + (st.to < line.length() ? kRoadOverlap : 0));
        const std::string path = Folder(out.scene.name) + "road_" + std::to_string(k) + ".lmesh";
        // A road that leaves the chunk and comes back has several stretches, and the number keeps
        // their names apart.
        SceneNode& node = root.AddChild(Sanitized(network.roads()[st.road].name) + "_" + std::to_string(k++));
        node.layer = 8;  // the traffic and the autopilot look for roads on this layer
        Mesh mesh = BuildRoadMesh(terrain_, st.road, from, to);
        AttachMesh(node, path, mesh);
        AttachMeshCollider(node, BuildRoadCollision(terrain_, st.road, from, to), "Hard");
        out.meshes.push_back({path, std::move(mesh)});
    }
    out.scene.roots.push_back(std::move(root));
}

void TerrainSceneBuilder::AddWater(int chunk, TerrainScene& out) const {
    const worldmap::Chunk& c = layout_.chunks()[chunk];
    const double margin = kSeaReach;
    const Point2 lo = c.boundsMin - Point2{margin, margin};
    const Point2 hi = c.boundsMax + Point2{margin, margin};
    Mesh sea;
    const auto y = static_cast<float>(Terrain::kSeaLevel);
    // One flat sheet at sea level under the whole chunk and its margin; higher ground hides it.
    // The corners run clockwise from above like the ground's, and the texture repeats every 16 m,
    // so 800 m of width takes 50 repeats.
    sea.AddQuadUv("Water", {F3(lo.x, y, lo.z), F3(lo.x, y, hi.z), F3(hi.x, y, hi.z), F3(hi.x, y, lo.z)},
                  {{{0, 0}, {0, static_cast<float>((hi.z - lo.z) / 16)},
                    {static_cast<float>((hi.x - lo.x) / 16), static_cast<float>((hi.z - lo.z) / 16)},
                    {static_cast<float>((hi.x - lo.x) / 16), 0}}});
    const std::string path = Folder(out.scene.name) + "sea.lmesh";
    SceneNode water;
    water.name = "Air";
    AttachMesh(water, path, sea);
    out.meshes.push_back({path, std::move(sea)});

    // Sea volumes, one per row run of sea tiles near the roads: driving in fails the trip.
    SceneNode& laut = water.AddChild("Laut");
    int k = 0;
    const double t = ChunkLayout::kTileSize;
    std::vector<bool> isSea(static_cast<size_t>(layout_.columns() * layout_.rows()), false);
    for (int tile : c.tiles) {
        const Point2 centre = layout_.TileMin(tile) + Point2{t / 2, t / 2};
        // The tile's centre decides for the whole tile. Sea farther than the terrain reach from a
        // road gets no volume.
        isSea[tile] = terrain_.IsSea(centre) && terrain_.NearestRoad(centre, kTerrainReach).road >= 0;
    }
    for (int r = 0; r < layout_.rows(); ++r) {
        for (int col = 0; col < layout_.columns();) {
            if (!isSea[static_cast<size_t>(r * layout_.columns() + col)]) {
                ++col;
                continue;
            }
            // Neighbouring sea tiles in a row share one box: sea in columns 2, 3 and 4 gives one
            // volume three tiles wide, and the search goes on at column 5.
            int end = col;
            while (end < layout_.columns() && isSea[static_cast<size_t>(r * layout_.columns() + end)]) ++end;
            const Point2 min = layout_.TileMin(r * layout_.columns() + col);
            SceneNode& volume = laut.AddChild("Laut" + std::to_string(k++));
            volume.tag = "Laut";
            // The node stands at the middle of the run. With a height of 39 around y = -20 the box
            // spans -39.5 to -0.5, so a vehicle must sink below y = -0.5 to touch it, and one on a
            // bridge or dock does not.
            volume.position = {min.x + (end - col) * t / 2, -20.0, min.z + t / 2};
            AttachTriggerBox(volume, {(end - col) * t, 39.0, t});
            col = end;
        }
    }
    out.scene.roots.push_back(std::move(water));
}

void TerrainSceneBuilder::AddStreaming(int chunk, TerrainScene& out) const {
    SceneNode root;
    root.name = "Streaming";
    int k = 0;
    for (const worldmap::StreamingTrigger& t : layout_.triggers()) {
        if (t.chunk != chunk) continue;
        const std::string next = layout_.chunks()[t.nextChunk].scene;
        const double triggerY = terrain_.RoadHeight(t.road, t.triggerAt);
        // Set down 0.6 m above the road, as the anchors of AddAnchors are, so that the vehicle
        // does not start inside the surface.
        const double placeY = terrain_.RoadHeight(t.road, t.placeAt) + 0.6;
        const Polyline& line = terrain_.network().roads()[t.road].line;
        // The group holds the trigger first and the placement point second.
        SceneNode& group = root.AddChild("Ke" + next + "_" + std::to_string(k++));
        group.position = {t.triggerPosition.x, triggerY, t.triggerPosition.z};
        SceneNode& trigger = group.AddChild("Pemicu");
        trigger.tag = "SpawnPoint";
        trigger.position = {0, 3, 0};
        trigger.euler = {0, worldmap::HeadingDegrees(line.DirectionAt(t.triggerAt)), 0};
        // Turned with the road: 3 m wider than the road on each side, 8 m long, and from the road
        // surface to 6 m above it, as the node stands 3 m up.
        AttachTriggerBox(trigger, {2 * Terrain::kRoadHalfWidth + 6, 6, 8});
        trigger.AddComponent("SceneLoader")["nextScene"] = next;
        // Set down in the middle of its own lane (traffic keeps left), not astride the centre
        // line where the oncoming traffic of the new terrain meets it head on.
        const double heading = t.heading * std::numbers::pi / 180.0;
        // Heading 0 points to +z and 90 to +x, hence sine for x and cosine for z. Left is taken
        // from the heading the vehicle will face, not from the road line's own direction, which
        // may be the opposite.
        const Point2 lane = t.placePosition - worldmap::RightOf({std::sin(heading), std::cos(heading)}) * (Terrain::kLaneWidth / 2);
        SceneNode& place = group.AddChild("Posisi");
        // Relative to the group, which stands at the trigger. With road heights of 10 m at the
        // trigger and 12 m at the placement point, y is 2.6.
        place.position = {lane.x - t.triggerPosition.x, placeY - triggerY, lane.z - t.triggerPosition.z};
        place.euler = {0, t.heading, 0};
    }
    out.scene.roots.push_back(std::move(root));
}

void TerrainSceneBuilder::AddAnchors(int chunk, TerrainScene& out) const {
    SceneNode teleport;
    teleport.name = "Teleport";
    teleport.tag = "Teleport";
    SceneNode cinematic;
    cinematic.name = "Cinematic";
    cinematic.tag = "Cinematic";
    const worldmap::RoadNetwork& network = terrain_.network();
    int k = 0, c = 0;
    for (const Stretch& st : StretchesIn(layout_, network, chunk)) {
        const Polyline& line = network.roads()[st.road].line;
        const bool edgeBefore = st.from > 0, edgeAfter = st.to < line.length();
        // Anchors stay clear of chunk edges, away from the streaming triggers there. On a 3000 m
        // road whose first 1200 m lie in this chunk they may stand from 100 to 950, which gives
        // 100 and 600. A 400 m stretch between two edges has its first limit past its last and
        // gets none.
        const double first = st.from + (edgeBefore ? kAnchorClearOfEdges : 100.0);
        const double last = st.to - (edgeAfter ? kAnchorClearOfEdges : 100.0);
        for (double s = first; s <= last; s += kAnchorSpacing) {
            const Point2 dir = line.DirectionAt(s);
            // Traffic keeps left: the anchor stands on the left lane, facing along the road.
            const Point2 p = line.PointAt(s) - RightOf(dir) * (Terrain::kLaneWidth / 2);
            SceneNode& anchor = teleport.AddChild("Titik" + std::to_string(k++));
            anchor.position = {p.x, terrain_.RoadHeight(st.road, s) + 0.6, p.z};
            anchor.euler = {0, worldmap::HeadingDegrees(dir), 0};
        }
        // Starts half a spacing in: a stretch from 0 to 1500 gets cameras at 350 and 1050.
        for (double s = st.from + kCinematicSpacing / 2; s <= st.to; s += kCinematicSpacing) {
            const Point2 road = line.PointAt(s);
            const double roadY = terrain_.RoadHeight(st.road, s);
            const Point2 post = road + RightOf(line.DirectionAt(s)) * 28.0 + line.DirectionAt(s) * 20.0;
            // Seven metres above the higher of ground and road, so the camera is neither buried in
            // a hillside nor below the road it films.
            const double y = std::max(terrain_.Height(post), roadY) + 7.0;
            const Point2 look = road - post;
            SceneNode& cam = cinematic.AddChild("Kamera" + std::to_string(c++));
            cam.position = {post.x, y, post.z};
            // Positive pitch looks down. The post is about 34.4 m from the road point, 28 to the
            // side and 20 along, so a camera 7 m above the road tilts by about 11.5 degrees.
            cam.euler = {std::atan2(y - roadY, Length(look)) * 180.0 / std::numbers::pi, worldmap::HeadingDegrees(look), 0};
        }
    }
    out.scene.roots.push_back(std::move(teleport));
    out.scene.roots.push_back(std::move(cinematic));
}

void TerrainSceneBuilder::AddPlaces(int chunk, TerrainScene& out) const {
    SceneNode root;
    root.name = "Kota";
    const worldmap::WorldMap& map = terrain_.network().map();
    for (size_t i = 0; i < map.places.size(); ++i) {
        const worldmap::Place& place = map.places[i];
        // A place belongs to the chunk its centre lies in, even if some of its buildings stand
        // over the edge.
        if (layout_.ChunkAt(place.position) != chunk) continue;
        const bool city = place.isCity;
        const std::string folder = Folder(out.scene.name);
        SceneNode& district = root.AddChild(place.name);
        district.position = {place.position.x, 0, place.position.z};
        // Seeded from the place's index, so a place comes out the same on each build whatever the
        // others do. One more or one fewer draw shifts everything drawn after it.
        worldmap::Rng rng(1000 + i);
        const TownStyle style = StyleOf(static_cast<int>(i), city);
        Mesh buildings;
        const int target = city ? 70 : 16;
        const double radius = city ? 480.0 : 170.0;
        // Circles of taken ground, as centre and radius. The mosque is placed before the houses,
        // and each accepted house joins the list so that later ones keep off it.
        std::vector<std::pair<Point2, double>> placed = ReservedGround(terrain_, static_cast<int>(i));
        PlaceMosque(terrain_, place, style, rng, placed, district);
        const std::optional<CityAnchor> start = city ? std::optional(CityAnchorOf(terrain_, static_cast<int>(i))) : std::nullopt;
        // The target counts the circles already in the list: with 6 at the start, a city gets at
        // most 64 buildings here. The cap of eight tries per target, 560 for a city and 128 for a
        // town, ends the search where little ground is free.
        for (int attempt = 0; attempt < target * 8 && static_cast<int>(placed.size()) < target; ++attempt) {
            const double angle = rng.Range(0, 2 * std::numbers::pi);
            // The square root spreads points evenly over the disc. A draw of 0.25 gives half the
            // radius, so a quarter of the points fall in the inner half, which has a quarter of
            // the area; without the root they would crowd the centre.
            const double dist = radius * std::sqrt(rng.Uniform());
            const Point2 p = place.position + Point2{std::cos(angle) * dist, std::sin(angle) * dist};
            const double width = rng.Range(10, city ? 28 : 16), depth = rng.Range(10, city ? 24 : 14);
            // Half the diagonal: a circle that holds the building whichever way it is turned. A 16
            // by 12 m house has 10 m.
            const double footprint = std::hypot(width, depth) / 2;
            const Terrain::RoadHit road = terrain_.NearestRoad(p, 400.0);
            // The road search reaches 400 m because the hit also gives the building its direction.
            // With no road that near, the spot passes this test and the building keeps yaw 0.
            if (road.road >= 0 && road.distance < Terrain::kRoadHalfWidth + 8 + footprint) continue;
            if (start && InAnchorTurningRoom(*start, p, footprint)) continue;
            const std::optional<double> ground = BuildableGround(terrain_, p, footprint);
            if (!ground) continue;
            bool clear = true;
            for (const auto& [q, r] : placed) clear &= Distance(p, q) > r + footprint + 4;
            if (!clear) continue;
            placed.push_back({p, footprint});
            const double yaw = road.road >= 0 ? worldmap::HeadingDegrees(terrain_.network().roads()[road.road].line.DirectionAt(road.at)) : 0;
            // Towers up to 45 m stand in the inner two fifths of a city, within 192 m of its
            // centre; farther out the limit is 18 m.
            const double height = city ? rng.Range(7, dist < radius * 0.4 ? 45 : 18) : rng.Range(4, 9);
            // Drawn in a statement of its own because the call below draws too, and C++ leaves the
            // order of arguments open.
            const std::string facade = "Facade" + std::to_string(rng.Next() % 4);
            // The base is sunk 1 m and the height raised by as much, so no gap shows on uneven
            // ground and the visible height stays as drawn.
            AddBuilding(buildings, style, F3(p.x, *ground - 1.0, p.z), width, depth, height + 1.0, yaw, rng.Uniform(), facade);
            SceneNode& solid = district.AddChild("Gedung" + std::to_string(placed.size()));
            // The collider's middle, relative to the district, whose y is 0. Ground at 5 m and a
            // height of 9 give a box 10 m tall from y = 4, centred at 9.
            solid.position = {p.x - place.position.x, *ground - 1.0 + (height + 1.0) / 2, p.z - place.position.z};
            solid.euler = {0, yaw, 0};
            solid.AddComponent("BoxCollider")["size"] = Vec({width, height + 1.0, depth});
        }
        const std::string meshPath = folder + "gedung_" + Sanitized(place.name) + ".lmesh";
        // The merged building mesh is in world space: its holder sits at the origin.
        SceneNode& shell = district.AddChild("Bangunan");
        shell.position = {-place.position.x, 0, -place.position.z};
        AttachMesh(shell, meshPath, buildings);
        out.meshes.push_back({meshPath, std::move(buildings)});

        SceneNode& label = district.AddChild("Label");
        label.position = {0, terrain_.Height(place.position) + (city ? 30.0 : 14.0), 0};
        MakePlaceLabel(label, city);
        if (place.harbour) AddHarbour(terrain_, place, folder, district, out);
        // The rest is for cities; the harbour comes before this line because a town can have one
        // as well.
        if (!city) continue;

        // The bus terminal beside the first road out of the city, on the left of it.
        if (const std::optional<RoadSpot> spot = TerminalSpot(terrain_, static_cast<int>(i))) {
            const Point2 dir = spot->along;
            const Point2 p = spot->position;
            const double y = spot->y;
            const double yaw = worldmap::HeadingDegrees(dir);
            Mesh terminal;
            // The floor's top lies 15 cm above the ground and its base 1 m below. The roof rests
            // on posts 5 m tall, three along by two across, which stand inside its 36 by 14 m
            // outline.
            terminal.AddYawedBox("Concrete", "Concrete", F3(p.x, y - 1.0, p.z), F3(40, 1.15, 20), static_cast<float>(yaw), {4, 4});
            terminal.AddYawedBox("Steel", "Roof", F3(p.x, y + 5.0, p.z), F3(36, 0.4, 14), static_cast<float>(yaw), {4, 4});
            for (double px : {-16.0, 0.0, 16.0}) {
                for (double pz : {-6.0, 6.0}) {
                    const Point2 q = p + RightOf(dir) * px + dir * pz;
                    terminal.AddYawedBox("Steel", "Steel", F3(q.x, y, q.z), F3(0.4, 5.0, 0.4), static_cast<float>(yaw), {1, 1});
                }
            }
            const std::string path = folder + "terminal_" + Sanitized(place.name) + ".lmesh";
            SceneNode& node = district.AddChild("Terminal");
            node.position = {-place.position.x, 0, -place.position.z};
            AttachMesh(node, path, terminal);
            AttachMeshCollider(node, terminal, "Hard");
            out.meshes.push_back({path, std::move(terminal)});
        }
    }
    out.scene.roots.push_back(std::move(root));
}

void TerrainSceneBuilder::AddTrees(int chunk, TerrainScene& out) const {
    std::vector<PlantedTree> trees;
    for (int tile : layout_.chunks()[chunk].tiles) {
        // The same test as in AddTiles, so trees are planted just where the scene has detailed
        // ground to carry them.
        if (!TileHasGround(tile)) continue;
        std::vector<PlantedTree> planted = planter_.Plant(layout_, tile);
        trees.insert(trees.end(), planted.begin(), planted.end());
    }
    // A chunk without trees gets no node for them.
    if (!trees.empty()) out.scene.roots.push_back(BuildTreeNodes(trees));
}

}  // namespace lintas::content
