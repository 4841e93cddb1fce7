// Building the model map.
#include "content/city_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "content/shape_builder.h"

namespace lintas::content {

namespace {

using shape::F3;
using shape::V3;
using worldmap::Point2;

// A rectangle on the ground in world metres, lowest corner and highest corner.
struct Extent {
    Point2 lo, hi;
};

Extent LandExtent(const worldmap::WorldMap& map) {
    // Starts inside out, so the first land point sets all four bounds. The land must have at least
    // one point, or the bounds stay inside out.
    Extent e{{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
             {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()}};
    for (Point2 p : map.land) {
        e.lo = {std::min(e.lo.x, p.x), std::min(e.lo.z, p.z)};
        e.hi = {std::max(e.hi.x, p.x), std::max(e.hi.z, p.z)};
    }
    // Three kilometres of sea are kept round the land on each side, 6 map units on the model.
    const Point2 margin{3000, 3000};
    return {e.lo - margin, e.hi + margin};
}

// Takes a height in world metres, before the model's scaling. Each bound belongs to the band above
// it: 2.5 is already PetaDarat and 120 is Rock.
const char* ReliefMaterial(double h) {
    if (h < 0) return "PetaLaut";
    if (h < 2.5) return "Sand";
    if (h < 120) return "PetaDarat";
    return "Rock";
}

}  // namespace

std::array<double, 3> CityMapBuilder::ToMap(Point2 p) const {
    // Points below sea level are put on the surface, so a pin or a road over water does not sink.
    // With the scales, 500 m across is 1 unit, while 100 m of height is 0.6 unit.
    const double h = std::max(0.0, terrain_.NaturalHeight(p));
    return {p.x * kScale, h * kHeightScale, p.z * kScale};
}

Mesh CityMapBuilder::BuildRelief() const {
    const Extent e = LandExtent(terrain_.network().map());
    // Rounded up so that the cells cover the whole extent; the last row or column may reach past
    // it. There is one more vertex than cells each way.
    const int nx = static_cast<int>(std::ceil((e.hi.x - e.lo.x) / kCell));
    const int nz = static_cast<int>(std::ceil((e.hi.z - e.lo.z) / kCell));
    std::vector<double> h(static_cast<size_t>((nx + 1) * (nz + 1)));
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            h[static_cast<size_t>(j * (nx + 1) + i)] = terrain_.NaturalHeight(e.lo + Point2{i * kCell, j * kCell});
        }
    }
    // Clamped indices let the slope code below ask for neighbours beyond the border.
    auto H = [&](int i, int j) { return h[static_cast<size_t>(std::clamp(j, 0, nz) * (nx + 1) + std::clamp(i, 0, nx))]; };
    // The sea bed is cut off at 4 m deep, which is 0.024 unit below the surface on the model.
    // Vertices and slopes both go through this, so the normals fit the flattened bed.
    auto Y = [&](double height) { return std::max(height, -4.0) * kHeightScale; };
    Mesh mesh;
    for (int j = 0; j <= nz; ++j) {
        for (int i = 0; i <= nx; ++i) {
            // Slope between the two neighbours, both lengths in map units: they lie 2 cells of 160
            // m apart, 0.64 unit. The raised height scale is therefore part of the normal.
            const double dx = (Y(H(i + 1, j)) - Y(H(i - 1, j))) / (2 * kCell * kScale);
            const double dz = (Y(H(i, j + 1)) - Y(H(i, j - 1))) / (2 * kCell * kScale);
            const double len = std::sqrt(dx * dx + 1 + dz * dz);
            const Point2 p = e.lo + Point2{i * kCell, j * kCell};
            mesh.vertices.push_back({F3(p.x * kScale, Y(H(i, j)), p.z * kScale), F3(-dx / len, 1 / len, -dz / len),
                                     {static_cast<float>(i) / nx, static_cast<float>(j) / nz}});
        }
    }
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // The material follows the mean of the true heights at the cell's four corners, not
            // the cut-off ones. The submeshes index one shared set of vertices, so the shading
            // runs on across a change of material.
            const double avg = (H(i, j) + H(i + 1, j) + H(i, j + 1) + H(i + 1, j + 1)) / 4;
            Submesh& s = mesh.For(ReliefMaterial(avg));
            // Relies on the vertices having been pushed row by row, i running fastest; b is the
            // vertex one row further in z.
            const auto a = static_cast<uint32_t>(j * (nx + 1) + i);
            const auto b = a + static_cast<uint32_t>(nx + 1);
            s.indices.insert(s.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return mesh;
}

Mesh CityMapBuilder::BuildRoads() const {
    Mesh mesh;
    const double halfWidth = 0.12;  // map units: readable from the menu camera
    for (const worldmap::Road& road : terrain_.network().roads()) {
        const worldmap::Polyline& line = road.line;
        const double step = 120.0;
        // Each pass lays the piece that ends at s, the last one cut to the road's length: 300 m
        // gives 0 to 120, 120 to 240 and 240 to 300. The small 1e-6 stops a road of exactly 240 m
        // from getting an empty third piece.
        for (double s = step; s <= line.length() + step - 1e-6; s += step) {
            const double s0 = s - step, s1 = std::min(s, line.length());
            const Point2 a = line.PointAt(s0), b = line.PointAt(s1);
            // Half the strip's width in world metres, 0.12 times 500 = 60, because `at` scales the
            // points afterwards.
            const Point2 side = Point2{line.DirectionAt(s0).z, -line.DirectionAt(s0).x} * (halfWidth / kScale);
            const std::array<double, 3> pa = ToMap(a), pb = ToMap(b);
            const double lift = 0.05;
            // Both edges take the height of the centre line, so the strip is level across; the
            // lift keeps it off the relief's surface.
            auto at = [&](Point2 q, const std::array<double, 3>& base) {
                return F3(q.x * kScale, base[1] + lift, q.z * kScale);
            };
            mesh.AddQuadUv("PetaJalan", {at(a - side, pa), at(a + side, pa), at(b + side, pb), at(b - side, pb)},
                           {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
        }
    }
    return mesh;
}

CityMap CityMapBuilder::Build() const {
    CityMap map;
    map.root.name = "PetaJawa";
    const Mesh relief = BuildRelief();
    const Mesh roads = BuildRoads();
    // One pin mesh serves all the cities: it is listed once in the meshes and attached to each
    // node by its path.
    Mesh pin;
    pin.AddYawedBox("Steel", "Steel", {0, 0, 0}, {0.15f, 1.6f, 0.15f}, 0, {1, 1});
    pin.AddBox("PetaPin", {0, 1.9f, 0}, {0.7f, 0.7f, 0.7f});
    map.meshes = {{"peta/relief.lmesh", relief}, {"peta/jalan.lmesh", roads}, {"peta/pin.lmesh", pin}};
    SceneNode& ground = map.root.AddChild("Relief");
    AttachMesh(ground, "peta/relief.lmesh", relief);
    SceneNode& lines = map.root.AddChild("Jalan");
    AttachMesh(lines, "peta/jalan.lmesh", roads);
    const worldmap::WorldMap& world = terrain_.network().map();
    for (int c : world.Cities()) {
        const worldmap::Place& city = world.places[c];
        // The picker stores the tapped object's name: it must be the city's name exactly.
        SceneNode& node = map.root.AddChild(city.name);
        node.position = ToMap(city.position);
        AttachMesh(node, "peta/pin.lmesh", pin);
        nlohmann::json& box = node.AddComponent("BoxCollider");
        // The collider stands on the ground, from 0 to 2.6, and is more than twice as wide as the
        // pin's 0.7 head, so a tap near the pin still hits it.
        box["size"] = Vec({1.6, 2.6, 1.6});
        box["center"] = Vec({0, 1.3, 0});
        // Without a font the map still gets its pins and colliders, only no labels.
        if (!font_) continue;
        SceneNode& label = node.AddChild("Label");
        label.position = {0, 2.5, 0};
        LabelAssets sign = MakeLabel(*font_, city.name);
        const Mesh quad = LabelQuad(sign.image, 1.2, sign.material);
        // The place's index makes the path unique, since each label has a mesh of its own.
        const std::string path = "peta/label_" + std::to_string(c) + ".lmesh";
        AttachMesh(label, path, quad);
        map.meshes.push_back({path, quad});
        // The sign is moved away last, after its image and material have been used for the quad.
        map.labels.push_back(std::move(sign));
    }
    return map;
}

}  // namespace lintas::content
