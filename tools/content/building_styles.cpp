// Town styles, pitched roofs and the mosques.
#include "content/building_styles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/buildable_ground.h"
#include "content/shape_builder.h"

namespace lintas::content {

namespace {

using namespace shape;
using worldmap::Point2;
using worldmap::Terrain;

constexpr float kEaves = 0.6f;   // roofs run out this far past the walls
constexpr float kPitch = 0.7f;   // rise per metre of a roof slope, about 35 degrees
constexpr float kTileSpan = 2.f; // metres of roof one tile picture covers
constexpr double kQibla = 295.0; // a Javanese mosque faces west-north-west, towards Mecca
constexpr int kHouseWalls = 5;

// A triangle in the renderer's order (clockwise seen from its front), uvs planar.
void AddTriangle(Mesh& m, const std::string& material, V3 p0, V3 p1, V3 p2, std::array<float, 2> span) {
    const V3 e1 = Sub(p1, p0), e2 = Sub(p2, p0);
    V3 n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    n = Mul(n, len > 0 ? 1.f / len : 0.f);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const V3& p : {p0, p1, p2}) m.vertices.push_back({p, n, {(p[0] + p[2]) / span[0], p[1] / span[1]}});
    Submesh& s = m.For(material);
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
}

// Four walls round the origin's floor, `span` metres of wall to one picture.
void AddWalls(Mesh& m, const std::string& material, float hx, float hz, float h, std::array<float, 2> span) {
    auto wall = [&](V3 a, V3 d, float length) {
        const float u = length / span[0], v = h / span[1];
        m.AddQuadUv(material, {a, Add(a, {0, h, 0}), Add(d, {0, h, 0}), d}, {{{0, 0}, {0, v}, {u, v}, {u, 0}}});
    };
    wall({-hx, 0, hz}, {hx, 0, hz}, 2 * hx);
    wall({hx, 0, -hz}, {-hx, 0, -hz}, 2 * hx);
    wall({-hx, 0, -hz}, {-hx, 0, hz}, 2 * hz);
    wall({hx, 0, hz}, {hx, 0, -hz}, 2 * hz);
}

// A pitched roof over walls of half sizes hx <= hz and height h, its ridge along z; a hip
// roof slopes at the ends too, a gable roof closes them with wall.
void AddRoof(Mesh& m, const std::string& roof, const std::string& wall, float hx, float hz, float h, bool hip,
             std::array<float, 2> wallSpan) {
    const float ox = hx + kEaves, oz = hz + kEaves;
    const float eave = h - kEaves * kPitch, ridge = h + hx * kPitch;
    const float ends = hip ? hz - hx : oz;  // where the ridge stops
    const float slope = std::hypot(ox, ridge - eave) / kTileSpan;
    auto face = [&](V3 a, V3 b, V3 c, V3 d) {
        const float along = std::hypot(d[0] - a[0], d[2] - a[2]) / kTileSpan;
        m.AddQuadUv(roof, {a, b, c, d}, {{{0, 0}, {0, slope}, {along, slope}, {along, 0}}});
    };
    face({-ox, eave, -oz}, {0, ridge, -ends}, {0, ridge, ends}, {-ox, eave, oz});
    face({ox, eave, oz}, {0, ridge, ends}, {0, ridge, -ends}, {ox, eave, -oz});
    if (hip) {
        const std::array<float, 2> tiles{kTileSpan, kTileSpan};
        AddTriangle(m, roof, {-ox, eave, oz}, {ox, eave, oz}, {0, ridge, ends}, tiles);
        AddTriangle(m, roof, {ox, eave, -oz}, {-ox, eave, -oz}, {0, ridge, -ends}, tiles);
    } else {
        AddTriangle(m, wall, {-hx, h, hz}, {hx, h, hz}, {0, ridge, hz}, wallSpan);
        AddTriangle(m, wall, {hx, h, -hz}, {-hx, h, -hz}, {0, ridge, -hz}, wallSpan);
        // The overhang of the gable ends, seen from below and the sides.
        face({-ox, eave, oz}, {0, ridge, oz}, {0, ridge, -oz}, {-ox, eave, -oz});
        face({ox, eave, -oz}, {0, ridge, -oz}, {0, ridge, oz}, {ox, eave, oz});
    }
}

// A pyramid of four faces over a square of half size `half`, corners on the axes' diagonals.
void AddPyramid(Mesh& m, const std::string& material, V3 base, float half, float height) {
    Mesh cone;
    AddCone(cone, material, {0, 0, 0}, half * std::sqrt(2.f), height, 4);
    AppendPlaced(m, cone, base, 45.f, 1.f);
}

// A minaret: a slender tower, a balcony near the top and a pointed cap.
void AddMinaret(Mesh& m, V3 foot, float height, const std::string& cap) {
    AddTube(m, "MasjidDinding", {foot, Add(foot, {0, height, 0})}, {1.1f, 0.9f}, 8, height / 4);
    AddTube(m, "MasjidDinding", {Add(foot, {0, height * 0.78f, 0}), Add(foot, {0, height * 0.78f + 0.7f, 0})}, {1.7f, 1.7f}, 8, 1);
    AddCone(m, cap, Add(foot, {0, height, 0}), 1.2f, 3.2f, 8);
}

MosqueModel DomedMosque() {
    Mesh m;
    AddWalls(m, "MasjidDinding", 7, 7, 5.5f, {7, 5.5f});
    m.AddYawedBox("Concrete", "Concrete", {0, 5.5f, 0}, {15, 0.5f, 15}, 0, {4, 4});
    AddTube(m, "MasjidDinding", {F3(0, 6, 0), F3(0, 8, 0)}, {4.f, 4.f}, 12, 1);
    AddDome(m, "KubahHijau", {0, 8, 0}, 4.4f, 4.8f, 12, 5);
    AddCone(m, "KubahEmas", {0, 12.7f, 0}, 0.25f, 1.6f, 6);
    AddMinaret(m, {10, 0, 8}, 22, "KubahHijau");
    return {"terrain/common/masjid0.lmesh", std::move(m), 12.0, 7.0};
}

// The old Javanese form: a square hall under three stacked pyramid roofs and a crown on
// top, with a brick tower beside it.
MosqueModel TieredMosque() {
    Mesh m;
    AddWalls(m, "MasjidDinding", 8, 8, 4, {7, 5.5f});
    AddPyramid(m, "GentengTua", {0, 4, 0}, 9.5f, 3.6f);
    AddPyramid(m, "GentengTua", {0, 6.2f, 0}, 5.6f, 3.0f);
    AddPyramid(m, "GentengTua", {0, 8.4f, 0}, 3.0f, 3.2f);
    AddBlob(m, "KubahEmas", {0, 11.4f, 0}, {0.4f, 0.7f, 0.4f}, 6, 4);
    m.AddYawedBox("Bata", "Bata", {11, 0, 6}, {3.2f, 14, 3.2f}, 0, {2, 2});
    AddPyramid(m, "GentengTua", {11, 14, 6}, 2.2f, 2.4f);
    return {"terrain/common/masjid1.lmesh", std::move(m), 13.0, 8.0};
}

// A city's great mosque: a wide hall, a gold dome over it, small domes at its corners and
// two tall minarets.
MosqueModel GreatMosque() {
    Mesh m;
    AddWalls(m, "MasjidDinding", 12, 12, 7, {7, 5.5f});
    m.AddYawedBox("Concrete", "Concrete", {0, 7, 0}, {25, 0.6f, 25}, 0, {4, 4});
    AddTube(m, "MasjidDinding", {F3(0, 7.5, 0), F3(0, 10.5, 0)}, {7.f, 7.f}, 16, 1);
    AddDome(m, "KubahEmas", {0, 10.5f, 0}, 7.6f, 7.8f, 16, 6);
    for (float x : {-9.f, 9.f}) {
        for (float z : {-9.f, 9.f}) AddDome(m, "KubahEmas", {x, 7.6f, z}, 2.f, 2.2f, 8, 3);
    }
    AddMinaret(m, {-16, 0, -13}, 32, "KubahEmas");
    AddMinaret(m, {16, 0, -13}, 32, "KubahEmas");
    return {"terrain/common/masjid2.lmesh", std::move(m), 19.0, 12.0};
}

}  // namespace

TownStyle StyleOf(int place, bool city) {
    worldmap::Rng rng(5000 + static_cast<uint64_t>(place) * 131);
    TownStyle style;
    const int first = static_cast<int>(rng.Next() % kHouseWalls);
    style.walls = {first, static_cast<int>((first + 1 + rng.Next() % (kHouseWalls - 1)) % kHouseWalls)};
    const double roof = rng.Uniform();
    style.roof = roof < 0.6 ? "Genteng" : roof < 0.85 ? "GentengTua" : "Seng";
    style.hipShare = rng.Range(0.15, 0.85);
    style.flatAbove = city ? rng.Range(12, 20) : 1e9;
    style.mosque = city ? 2 : static_cast<int>(rng.Next() % 2);
    return style;
}

void AddBuilding(Mesh& into, const TownStyle& style, std::array<float, 3> base, double width, double depth,
                 double height, double yaw, double draw, const std::string& tallFacade) {
    if (height > style.flatAbove) {
        into.AddYawedBox(tallFacade, "Roof", base, F3(width, height, depth), static_cast<float>(yaw), {16.f, 14.f});
        return;
    }
    // The ridge runs along the longer side.
    const bool turned = width > depth;
    const auto hx = static_cast<float>((turned ? depth : width) / 2), hz = static_cast<float>((turned ? width : depth) / 2);
    const bool house = style.flatAbove > 1e8;
    const std::string wall = house ? "Rumah" + std::to_string(style.walls[draw < 0.5 ? 0 : 1]) : tallFacade;
    const std::array<float, 2> span = house ? std::array<float, 2>{8.f, 4.f} : std::array<float, 2>{16.f, 14.f};
    Mesh building;
    AddWalls(building, wall, hx, hz, static_cast<float>(height), span);
    AddRoof(building, style.roof, wall, hx, hz, static_cast<float>(height), std::fmod(draw * 7.0, 1.0) < style.hipShare, span);
    AppendPlaced(into, building, base, static_cast<float>(yaw + (turned ? 90.0 : 0.0)), 1.f);
}

const std::vector<MosqueModel>& MosqueModels() {
    static const std::vector<MosqueModel> models = {DomedMosque(), TieredMosque(), GreatMosque()};
    return models;
}

std::vector<NamedMesh> MosqueMeshes() {
    std::vector<NamedMesh> out;
    for (const MosqueModel& m : MosqueModels()) out.push_back({m.path, m.mesh});
    return out;
}

void PlaceMosque(const Terrain& terrain, const worldmap::Place& place, const TownStyle& style, worldmap::Rng& rng,
                 std::vector<std::pair<Point2, double>>& placed, SceneNode& district) {
    const MosqueModel& model = MosqueModels()[style.mosque];
    const double reach = model.halfSize * std::sqrt(2.0);
    const double town = place.isCity ? 480.0 : 170.0;
    for (int attempt = 0; attempt < 60; ++attempt) {
        const double angle = rng.Range(0, 2 * std::numbers::pi);
        const double dist = town * rng.Range(0.12, 0.55);
        const Point2 p = place.position + Point2{std::cos(angle) * dist, std::sin(angle) * dist};
        const Terrain::RoadHit road = terrain.NearestRoad(p, 400.0);
        if (road.road >= 0 && road.distance < Terrain::kRoadHalfWidth + 6 + reach) continue;
        const std::optional<double> ground = BuildableGround(terrain, p, reach);
        if (!ground) continue;
        bool clear = true;
        for (const auto& [q, r] : placed) clear &= Distance(p, q) > r + reach + 4;
        if (!clear) continue;
        placed.push_back({p, reach});
        SceneNode& mosque = district.AddChild("Masjid");
        mosque.position = {p.x - place.position.x, *ground - 0.3, p.z - place.position.z};
        mosque.euler = {0, kQibla, 0};
        AttachMesh(mosque, model.path, model.mesh);
        nlohmann::json& hall = mosque.AddComponent("BoxCollider");
        hall["size"] = Vec({2 * model.hallHalf, 8.0, 2 * model.hallHalf});
        hall["center"] = Vec({0, 4.0, 0});
        return;
    }
}

}  // namespace lintas::content
