// Tree models and where the trees grow.
#include "content/vegetation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/landscape_zones.h"
#include "content/shape_builder.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using namespace shape;
using worldmap::Point2;
using worldmap::Terrain;

constexpr double kCellSize = 16.0;        // one candidate tree per cell of a tile
// Trees stand this near the roads; beyond, the forest and the fields are the ground's own
// pictures, which keeps a chunk's objects few enough to load within the streaming budget.
constexpr double kNearRoad = 240.0;
constexpr double kRoadside = 120.0;
constexpr double kSolidTrunkReach = 45.0; // trunks this close to a road are solid
constexpr double kRoadClearance = 4.0;    // crowns stay this far off the road's edge
constexpr double kRailClearance = 14.0;

// A coconut palm: a slender ringed stem curving away from the wind, a crown of drooping
// fronds and a bunch of nuts under it.
TreeModel Kelapa(int variant) {
    worldmap::Rng rng(7100 + static_cast<uint64_t>(variant));
    const double height = std::array{10.5, 12.5, 8.5}[variant];
    const double lean = std::array{1.6, 3.2, 0.7}[variant];
    const int fronds = std::array{10, 9, 11}[variant];
    Mesh m;
    std::vector<V3> spine;
    std::vector<float> radii;
    for (int i = 0; i <= 5; ++i) {
        const double t = i / 5.0;
        spine.push_back(F3(lean * std::pow(t, 1.8), height * t, 0));
        radii.push_back(static_cast<float>(i == 0 ? 0.32 : 0.26 - 0.09 * t));
    }
    AddTube(m, "BatangKelapa", spine, radii, 6, static_cast<float>(height / 4));
    const V3 top = spine.back();
    for (int k = 0; k < fronds; ++k) {
        const double angle = 2 * std::numbers::pi * k / fronds + rng.Range(-0.2, 0.2);
        const double rise = rng.Range(-0.15, 0.55);
        const double length = rng.Range(4.0, 5.0);
        const V3 dir = F3(std::cos(angle), 0, std::sin(angle));
        const V3 across = F3(-std::sin(angle) * 0.8, 0, std::cos(angle) * 0.8);
        std::vector<V3> rib;
        for (int i = 0; i <= 3; ++i) {
            const double t = i / 3.0;
            rib.push_back(Add(top, Add(Mul(dir, static_cast<float>(length * t)),
                                       F3(0, length * rise * t - 2.6 * t * t, 0))));
        }
        AddLeaf(m, "DaunKelapa", rib, across);
    }
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2.1;
        AddBlob(m, "BatangKelapa", Add(top, F3(0.3 * std::cos(a), -0.45, 0.3 * std::sin(a))), {0.22f, 0.24f, 0.22f}, 5, 3);
    }
    return {"terrain/common/kelapa" + std::to_string(variant) + ".lmesh", TreeKind::kKelapa, std::move(m), 5.0, height, 0.3};
}

// A banana plant: a short green pseudostem and broad leaves that rise and arch over.
TreeModel Pisang(int variant) {
    worldmap::Rng rng(7200 + static_cast<uint64_t>(variant));
    const double stem = variant == 0 ? 2.0 : 2.8;
    const int leaves = variant == 0 ? 7 : 6;
    Mesh m;
    AddTube(m, "BatangPisang", {F3(0, 0, 0), F3(0.05, stem * 0.5, 0), F3(0.1, stem, 0)}, {0.16f, 0.13f, 0.1f}, 6, 1.f);
    const V3 top = F3(0.1, stem, 0);
    for (int k = 0; k < leaves; ++k) {
        const double angle = 2 * std::numbers::pi * k / leaves + rng.Range(-0.3, 0.3);
        const double length = rng.Range(1.9, 2.5);
        const V3 dir = F3(std::cos(angle), 0, std::sin(angle));
        const V3 across = F3(-std::sin(angle) * 0.36, 0, std::cos(angle) * 0.36);
        std::vector<V3> rib;
        for (int i = 0; i <= 3; ++i) {
            const double t = i / 3.0;
            rib.push_back(Add(top, Add(Mul(dir, static_cast<float>(length * 0.8 * t)),
                                       F3(0, length * 0.95 * t - 1.9 * t * t, 0))));
        }
        AddLeaf(m, "DaunPisang", rib, across);
    }
    return {"terrain/common/pisang" + std::to_string(variant) + ".lmesh", TreeKind::kPisang, std::move(m), 2.2, stem, 0.16};
}

// Broad-leaved trees: a round mango, a wide flat rain tree and a tall slender albizia.
TreeModel Rindang(int variant) {
    struct Crown {
        V3 centre;
        V3 radii;
    };
    struct Shape {
        double height, base, reach;
        std::vector<Crown> crowns;
    };
    const Shape shapes[] = {
        {3.0, 0.3, 4.2, {{F3(0, 5.4, 0), {3.0f, 2.4f, 3.0f}}, {F3(1.7, 4.6, 0.4), {2.0f, 1.7f, 2.0f}},
                         {F3(-1.2, 4.8, 1.3), {2.0f, 1.6f, 2.0f}}, {F3(-0.6, 4.4, -1.7), {1.9f, 1.6f, 1.9f}}}},
        {4.5, 0.42, 6.6, {{F3(0, 6.9, 0), {3.6f, 1.5f, 3.6f}}, {F3(3.1, 6.2, 0.3), {2.8f, 1.3f, 2.8f}},
                          {F3(-2.9, 6.3, 1.2), {2.8f, 1.3f, 2.8f}}, {F3(0.6, 6.1, 3.1), {2.6f, 1.2f, 2.6f}},
                          {F3(-0.8, 6.2, -3.0), {2.7f, 1.2f, 2.7f}}}},
        {8.0, 0.22, 3.0, {{F3(0, 9.4, 0), {2.3f, 1.9f, 2.3f}}, {F3(0.9, 8.0, 0.5), {1.7f, 1.4f, 1.7f}},
                          {F3(-0.8, 8.3, -0.7), {1.6f, 1.3f, 1.6f}}}},
    };
    const Shape& s = shapes[variant];
    Mesh m;
    AddTube(m, "KulitKayu", {F3(0, 0, 0), F3(0, s.height * 0.6, 0), F3(0, s.height + 1.2, 0)},
            {static_cast<float>(s.base), static_cast<float>(s.base * 0.8), static_cast<float>(s.base * 0.5)}, 6,
            static_cast<float>(s.height / 3));
    const std::string leaves = "Rimbun" + std::to_string(variant);
    for (const Crown& c : s.crowns) AddBlob(m, leaves, c.centre, c.radii, 8, 5);
    return {"terrain/common/rindang" + std::to_string(variant) + ".lmesh", TreeKind::kRindang, std::move(m), s.reach,
            s.height, s.base};
}

// A mangrove (bakau): a short trunk standing on a ring of arching stilt roots above the mud,
// under a low, dense, dark crown.
TreeModel Bakau(int variant) {
    worldmap::Rng rng(7300 + static_cast<uint64_t>(variant));
    const double stand = variant == 0 ? 1.3 : 1.7;  // where the roots meet the trunk
    const double height = variant == 0 ? 3.4 : 4.4;
    Mesh m;
    constexpr int kRoots = 7;
    for (int k = 0; k < kRoots; ++k) {
        const double a = 2 * std::numbers::pi * k / kRoots + rng.Range(-0.25, 0.25);
        const double out = rng.Range(1.3, 1.9);
        const V3 dir = F3(std::cos(a), 0, std::sin(a));
        std::vector<V3> root;
        for (int i = 0; i <= 3; ++i) {
            const double t = i / 3.0;  // from the foot in the mud to the trunk
            root.push_back(Add(Mul(dir, static_cast<float>(out * (1 - t))), F3(0, stand * std::sin(t * std::numbers::pi / 2), 0)));
        }
        AddTube(m, "KulitKayu", root, {0.07f, 0.08f, 0.09f, 0.1f}, 4, 1.f);
    }
    AddTube(m, "KulitKayu", {F3(0, stand, 0), F3(0.1, height * 0.7, 0), F3(0.15, height, 0)}, {0.2f, 0.16f, 0.1f}, 6, 1.f);
    const double reach = variant == 0 ? 2.8 : 3.4;
    AddBlob(m, "DaunBakau", F3(0, height + 0.6, 0), {static_cast<float>(reach), 1.4f, static_cast<float>(reach)}, 8, 5);
    for (int k = 0; k < 3; ++k) {
        const double a = k * 2.2 + variant;
        AddBlob(m, "DaunBakau", F3(std::cos(a) * reach * 0.55, height + 0.1, std::sin(a) * reach * 0.55),
                {1.6f, 1.1f, 1.6f}, 6, 4);
    }
    return {"terrain/common/bakau" + std::to_string(variant) + ".lmesh", TreeKind::kBakau, std::move(m), reach + 0.6,
            height, 0.2};
}

}  // namespace

const std::vector<TreeModel>& TreeModels() {
    static const std::vector<TreeModel> models = [] {
        std::vector<TreeModel> list;
        for (int v = 0; v < 3; ++v) list.push_back(Kelapa(v));
        for (int v = 0; v < 2; ++v) list.push_back(Pisang(v));
        for (int v = 0; v < 3; ++v) list.push_back(Rindang(v));
        for (int v = 0; v < 2; ++v) list.push_back(Bakau(v));
        return list;
    }();
    return models;
}

TreePlanter::TreePlanter(const Terrain& terrain) : terrain_(terrain) {
    const std::vector<worldmap::Railway>& rails = terrain.network().map().railways;
    for (size_t r = 0; r < rails.size(); ++r) railways_.AddLine(static_cast<int>(r), rails[r].points);
}

// Shares of palms, bananas and crowns by where the tree stands; `draw` in [0, 1) picks.
int TreePlanter::ChooseModel(Point2 p, double height, double slope, double townDistance, GroundCover cover,
                             double draw) const {
    struct Mix {
        double kelapa, pisang;  // the rest are broad-leaved crowns
    };
    Mix mix{0.35, 0.15};
    if (townDistance < 350) {
        // Village gardens, each village to its own taste.
        const double taste = worldmap::ValueNoise(p.x / 900.0, p.z / 900.0, 9311);
        mix = {0.25 + 0.3 * taste, 0.45 - 0.25 * taste};
    } else if (terrain_.NaturalHeight(p) < 6.0) {
        mix = {0.88, 0.06};
    } else if (height > 35 || slope > 0.2) {
        mix = {0.18, 0.08};
    }
    const std::vector<TreeModel>& models = TreeModels();
    const TreeKind kind = cover == GroundCover::kMangrove ? TreeKind::kBakau
                          : draw < mix.kelapa ? TreeKind::kKelapa
                          : draw < mix.kelapa + mix.pisang ? TreeKind::kPisang
                                                           : TreeKind::kRindang;
    std::vector<int> of;
    for (size_t i = 0; i < models.size(); ++i) {
        if (models[i].kind == kind) of.push_back(static_cast<int>(i));
    }
    // The same draw, spread again over the kind's variants.
    const double within = std::fmod(draw * 997.0, 1.0);
    return of[std::min(of.size() - 1, static_cast<size_t>(within * static_cast<double>(of.size())))];
}

std::vector<PlantedTree> TreePlanter::Plant(const worldmap::ChunkLayout& layout, int tile) const {
    const worldmap::WorldMap& map = terrain_.network().map();
    const std::vector<TreeModel>& models = TreeModels();
    worldmap::Rng rng(static_cast<uint64_t>(tile) * 7919 + 13);
    const Point2 lo = layout.TileMin(tile);
    const int cells = static_cast<int>(worldmap::ChunkLayout::kTileSize / kCellSize);
    std::vector<PlantedTree> out;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            // Every draw is taken whatever the cell turns out to be, so one rule's change
            // leaves the other cells' trees where they were.
            const Point2 p = lo + Point2{(i + rng.Uniform()) * kCellSize, (j + rng.Uniform()) * kCellSize};
            const double keep = rng.Uniform(), pick = rng.Uniform();
            const double yaw = rng.Range(0, 360), scale = rng.Range(0.85, 1.2);
            const double h = terrain_.Height(p);
            if (h < 1.0 || h > 170) continue;
            const double slope = std::max(std::abs(terrain_.Height(p + Point2{3, 0}) - h),
                                          std::abs(terrain_.Height(p + Point2{0, 3}) - h)) / 3.0;
            if (slope > 0.6) continue;
            double townDistance = 1e9;
            for (const worldmap::Place& place : map.places)
                townDistance = std::min(townDistance, Distance(p, place.position) - TownRadius(place.isCity));
            if (townDistance < 0) continue;
            if (railways_.Nearest(p, kRailClearance).line >= 0) continue;
            const Terrain::RoadHit road = terrain_.NearestRoad(p, kNearRoad);
            if (road.road < 0) continue;
            const double roadDistance = road.distance;
            double density = townDistance < 350                ? 0.6
                             : terrain_.NaturalHeight(p) < 6.0  ? 0.45
                             : h > 35 || slope > 0.2            ? 0.45
                                                                : 0.26;
            const GroundCover cover = CoverAt(p, h, slope, terrain_.ShoreAt(p), false);  // never in a town here
            if (cover == GroundCover::kMangrove) density = 0.8;
            if (IsSawah(cover)) density = 0.04;  // lone palms on the dikes
            density *= 0.4 + 1.2 * worldmap::ValueNoise(p.x / 120.0, p.z / 120.0, 9301);  // groves and clearings
            if (roadDistance > kRoadside) {
                density *= 0.5;  // thinner where only a glance reaches
                if (slope > 0.12) density *= 0.4;  // on the far hillsides the forest's picture carries it
            }
            if (keep >= density) continue;
            const int model = ChooseModel(p, h, slope, townDistance, cover, pick);
            if (roadDistance < Terrain::kRoadHalfWidth + kRoadClearance + models[model].reach * scale) continue;
            out.push_back({model, p, h, yaw, scale, roadDistance < kSolidTrunkReach});
        }
    }
    return out;
}

SceneNode BuildTreeNodes(const std::vector<PlantedTree>& trees) {
    const std::vector<TreeModel>& models = TreeModels();
    SceneNode root;
    root.name = "Pohon";
    for (const PlantedTree& t : trees) {
        const TreeModel& model = models[t.model];
        SceneNode& node = root.AddChild("Pohon" + std::to_string(root.children.size()));
        // Sunk a little, so the foot meets sloping ground.
        node.position = {t.position.x, t.ground - 0.2, t.position.z};
        node.euler = {0, t.yaw, 0};
        node.scale = {t.scale, t.scale, t.scale};
        AttachMesh(node, model.path, model.mesh);
    }
    // Only trunks a vehicle can reach are solid; the rest are scenery.
    int solid = 0;
    for (const PlantedTree& t : trees) {
        if (!t.solid) continue;
        const TreeModel& model = models[t.model];
        const double height = model.trunkHeight * t.scale, width = 2 * model.trunkRadius * t.scale;
        SceneNode& trunk = root.AddChild("Batang" + std::to_string(solid++));
        trunk.position = {t.position.x, t.ground + height / 2, t.position.z};
        trunk.AddComponent("BoxCollider")["size"] = Vec({width, height, width});
    }
    return root;
}

std::vector<NamedMesh> TreeMeshes() {
    std::vector<NamedMesh> out;
    for (const TreeModel& m : TreeModels()) out.push_back({m.path, m.mesh});
    return out;
}

}  // namespace lintas::content
