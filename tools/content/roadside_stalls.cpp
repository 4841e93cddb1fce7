// Warungs and billboards: their models, pictures and sites along the roads.
#include "content/roadside_stalls.h"

#include <algorithm>
#include <cmath>

#include "content/shape_builder.h"
#include "content/vegetation.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using namespace shape;
using worldmap::LatticeValue;
using worldmap::Point2;
using worldmap::Terrain;

// Measured along the road's line, so a candidate's number k and its distance give each other: k =
// 3 is 300 m from the road's start.
constexpr double kSiteSpacing = 100.0;      // one possible site per this much road
// This and the next share cut one roll into bands: below 0.5 a warung, from 0.5 up to 0.7 a
// billboard, and from 0.7 the site stays empty.
constexpr double kWarungShare = 0.5;
constexpr double kBillboardShare = 0.2;
constexpr double kStallSetback = 3.0;       // from the road's edge to the stall's front
// Counted from the road's centre line, unlike the stall setback, which starts at the road's edge.
constexpr double kBillboardOffset = Terrain::kRoadHalfWidth + 11.0;
constexpr double kClearOfFurniture = 50.0;  // stops, junctions, crossings, streaming triggers
constexpr double kClearOfTowns = 40.0;      // beyond a town's built-up radius
constexpr double kTreeRoom = 8.0;


// A picture on a quad facing +z, upright and unmirrored for whoever looks at it (v = 0 is
// the picture's bottom row).
void AddPicture(Mesh& m, const std::string& material, float hx, float y0, float y1, float z) {
    // Whoever faces the picture looks along -z and has -x on the right, so u is 1 at -hx and 0 at
    // +hx; swapping them would mirror the lettering.
    m.AddQuadUv(material, {F3(-hx, y0, z), F3(-hx, y1, z), F3(hx, y1, z), F3(hx, y0, z)},
                {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}});
}

// The same four corners go in twice, the second time in reverse order, so the thin sheet has a
// face above and one below and can be seen from under the roof.
void AddSheet(Mesh& m, const std::string& material, const std::array<V3, 4>& corners) {
    m.AddQuadUv(material, corners, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
    m.AddQuadUv(material, {corners[3], corners[2], corners[1], corners[0]}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
}

// A stall facing +z (the road): floor, back and side walls, a counter, a lean-to roof, an
// awning over the bench and the sign on the roof's edge.
RoadsideModel Warung(int variant) {
    const std::string walls = variant == 0 ? "Papan" : "Bambu";
    const std::string roof = variant == 0 ? "Seng" : "TerpalOranye";
    Mesh m;
    m.AddYawedBox("Concrete", "Concrete", {0, -0.3f, 0}, {4.6f, 0.45f, 3.2f}, 0, {2, 2});
    m.AddYawedBox(walls, walls, {0, 0, -1.35f}, {4.2f, 2.4f, 0.1f}, 0, {2, 2});
    for (float x : {-2.05f, 2.05f}) m.AddYawedBox(walls, walls, {x, 0, -0.1f}, {0.1f, 2.2f, 2.5f}, 0, {2, 2});
    m.AddYawedBox(walls, walls, {0, 0, 0.95f}, {4.0f, 1.0f, 0.45f}, 0, {2, 2});
    for (float x : {-2.1f, 2.1f}) m.AddYawedBox("Papan", "Papan", {x, 0, 1.3f}, {0.12f, 2.65f, 0.12f}, 0, {1, 1});
    AddSheet(m, roof, {F3(-2.5, 2.45, -1.7), F3(-2.5, 2.7, 1.8), F3(2.5, 2.7, 1.8), F3(2.5, 2.45, -1.7)});
    AddSheet(m, variant == 0 ? "Terpal" : "TerpalOranye", {F3(-2.4, 2.6, 1.8), F3(-2.4, 2.05, 3.3), F3(2.4, 2.05, 3.3), F3(2.4, 2.6, 1.8)});
    for (float x : {-2.3f, 2.3f}) m.AddYawedBox("Papan", "Papan", {x, 0, 3.25f}, {0.08f, 2.1f, 0.08f}, 0, {1, 1});
    m.AddYawedBox("Papan", "Papan", {0, 0.4f, 2.5f}, {3.0f, 0.08f, 0.45f}, 0, {2, 2});
    m.AddYawedBox("Papan", "Papan", {0, 2.7f, 1.82f}, {3.8f, 0.75f, 0.06f}, 0, {2, 2});
    // The board's front face is at z = 1.85 (1.82 plus half of 0.06), so the picture at 1.9 hangs
    // 5 cm before it and the two surfaces don't flicker.
    AddPicture(m, "PapanWarung" + std::to_string(variant), 1.85f, 2.72f, 3.42f, 1.9f);
    // The awning's outer edge is at z = 3.3, so a half depth of 3.4 makes the setback count from
    // the awning and not from the walls.
    return {"terrain/common/warung" + std::to_string(variant) + ".lmesh", std::move(m), 3.4, false};
}

// A billboard on two posts, its advert on the face (+z), steel behind.
RoadsideModel Billboard(int variant) {
    Mesh m;
    for (float x : {-2.6f, 2.6f}) m.AddYawedBox("Steel", "Steel", {x, -0.5f, 0}, {0.3f, 8.5f, 0.3f}, 0, {1, 1});
    m.AddYawedBox("Steel", "Steel", {0, 5.8f, -0.1f}, {8.2f, 4.2f, 0.2f}, 0, {2, 2});
    AddPicture(m, "Baliho" + std::to_string(variant), 4.0f, 5.9f, 9.9f, 0.08f);
    return {"terrain/common/baliho" + std::to_string(variant) + ".lmesh", std::move(m), 0.5, true};
}

struct Site {
    // Index into RoadsideModels(): 0 and 1 are warungs, 2 to 4 billboards.
    int model;
    Point2 position;
    double y;
    double yaw;
};

// Where the chunk's other roadside things stand: stops, junctions, crossings, triggers.
std::vector<Point2> Furniture(const TerrainScene& out) {
    std::vector<Point2> at;
    for (const SceneNode& root : out.scene.roots) {
        if (root.name != "Halte" && root.name != "Perempatan" && root.name != "PerlintasanKA" && root.name != "Streaming") continue;
        // Child positions are taken as scene positions, which holds as long as these roots stay at
        // the origin.
        for (const SceneNode& c : root.children) at.push_back({c.position[0], c.position[2]});
    }
    return at;
}

std::vector<Site> FindSites(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk,
                            const std::vector<Point2>& furniture) {
    const worldmap::WorldMap& map = terrain.network().map();
    const std::vector<RoadsideModel>& models = RoadsideModels();
    std::vector<Site> sites;
    for (size_t r = 0; r < terrain.network().roads().size(); ++r) {
        const worldmap::Polyline& line = terrain.network().roads()[r].line;
        const int road = static_cast<int>(r);
        // Keeps 100 m free at both ends: a road of 450 m gets candidates at 100, 200 and 300 m,
        // and one of 200 m or less gets none.
        for (int k = 1; k * kSiteSpacing < line.length() - 100; ++k) {
            const double s = k * kSiteSpacing;
            // The values depend on road and k, not on the chunk, so every chunk's build sees the
            // same candidates and a rebuild gives the same roadside.
            const double roll = LatticeValue(road, k, 7301), variant = LatticeValue(road, k, 7302);
            const bool warung = roll < kWarungShare;
            if (!warung && roll >= kWarungShare + kBillboardShare) continue;
            const Point2 dir = line.DirectionAt(s), right = RightOf(dir);
            const double side = warung || LatticeValue(road, k, 7303) < 0.5 ? -1.0 : 1.0;  // stalls on the left
            // Needs a variant below 1. With 0.7 a warung takes model 1 and a billboard 2 + 2 = 4;
            // a value of 1 would turn a stall into a billboard or run past the last model.
            const int model = warung ? static_cast<int>(variant * 2) : 2 + static_cast<int>(variant * 3);
            const double offset = warung ? Terrain::kRoadHalfWidth + kStallSetback + models[model].halfDepth : kBillboardOffset;
            const Point2 p = line.PointAt(s) + right * (side * offset);
            // The chunk is asked for the site's own position, not the road's, so a site beside a
            // chunk border is built by one chunk alone.
            if (layout.ChunkAt(p) != chunk || terrain.OnBridge(road, s)) continue;
            // Drops sites on low shore or in water, and those where the ground lies over 4 m above
            // or below the road, as beside a cutting or embankment.
            if (terrain.NaturalHeight(p) < 1.5 || std::abs(terrain.Height(p) - terrain.RoadHeight(road, s)) > 4.0) continue;
            // The search reaches 5 m past the site's offset so that its own road is within range.
            // The distance test also catches that same road bending back towards the site.
            const Terrain::RoadHit nearest = terrain.NearestRoad(p, offset + 5);
            if (nearest.road != road || nearest.distance < offset - 1.0) continue;  // another road runs closer
            bool clear = true;
            for (const worldmap::Place& place : map.places)
                clear &= Distance(p, place.position) > TreePlanter::TownRadius(place.isCity) + kClearOfTowns;
            for (const Point2& q : furniture) clear &= Distance(p, q) > kClearOfFurniture;
            if (!clear) continue;
            // Stalls face the road; billboards turn a little towards the traffic coming on.
            const Point2 toRoad = right * -side;
            // On the left (side -1) this leans against the road's direction, on the right along
            // it, so with traffic keeping left each board meets the drivers on its own side. The
            // 0.6 gives about 31 degrees.
            const Point2 facing = warung ? toRoad : Normalized(toRoad + dir * (0.6 * side));
            sites.push_back({model, p, terrain.Height(p), worldmap::HeadingDegrees(facing)});
        }
    }
    return sites;
}

// Trees make room: neither a trunk nor its collider stays in a stall.
void ClearTrees(const std::vector<Site>& sites, TerrainScene& out) {
    for (SceneNode& root : out.scene.roots) {
        if (root.name != "Pohon") continue;
        // Distances are measured on the ground plan, and billboards clear their trees as stalls
        // do.
        std::erase_if(root.children, [&](const SceneNode& tree) {
            const Point2 p{tree.position[0], tree.position[2]};
            return std::any_of(sites.begin(), sites.end(), [&](const Site& s) { return Distance(p, s.position) < kTreeRoom; });
        });
    }
}

}  // namespace

// Built once, on first use. The order is what FindSites relies on: its factors 2 and 3 and its
// base of 2 must change along with this list.
const std::vector<RoadsideModel>& RoadsideModels() {
    static const std::vector<RoadsideModel> models = {Warung(0), Warung(1), Billboard(0), Billboard(1), Billboard(2)};
    return models;
}

std::vector<NamedMesh> RoadsideMeshes() {
    std::vector<NamedMesh> out;
    for (const RoadsideModel& m : RoadsideModels()) out.push_back({m.path, m.mesh});
    return out;
}

// Sites are chosen against the furniture already in the scene, then the trees give way, and only
// then are the nodes built.
void AddRoadside(const Terrain& terrain, const worldmap::ChunkLayout& layout, int chunk, TerrainScene& out) {
    const std::vector<Site> sites = FindSites(terrain, layout, chunk, Furniture(out));
    if (sites.empty()) return;
    ClearTrees(sites, out);
    SceneNode root;
    root.name = "Tepi";
    int warungs = 0, billboards = 0;
    for (const Site& s : sites) {
        const RoadsideModel& model = RoadsideModels()[s.model];
        // Numbers count the chunk's stalls and billboards separately and say nothing of the
        // variant: "Warung1" is the second stall, whichever model it has.
        SceneNode& node = root.AddChild(model.billboard ? "Baliho" + std::to_string(billboards++) : "Warung" + std::to_string(warungs++));
        // Sunk 5 cm so that the base doesn't hover where the ground is slightly uneven.
        node.position = {s.position.x, s.y - 0.05, s.position.z};
        node.euler = {0, s.yaw, 0};
        AttachMesh(node, model.path, model.mesh);
        nlohmann::json& solid = node.AddComponent("BoxCollider");
        // A stall is solid over its floor, to z = 1.6, leaving bench and awning open; a billboard
        // is solid across its posts, whose outer edges are 5.5 m apart, up to 6 m.
        solid["size"] = model.billboard ? Vec({5.5, 6.0, 0.4}) : Vec({4.6, 2.7, 3.2});
        solid["center"] = model.billboard ? Vec({0, 3.0, 0}) : Vec({0, 1.35, 0});
    }
    out.scene.roots.push_back(std::move(root));
}

}  // namespace lintas::content
