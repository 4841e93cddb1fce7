// Tubes, leaves, blobs, domes and cones.
#include "content/shape_builder.h"

#include <cmath>
#include <numbers>

#include "worldmap/noise.h"

namespace lintas::content::shape {

namespace {


// Appends round and leaf-like shapes to a mesh under a named material. Tubes and ellipsoids push a
// grid of vertices ring by ring, then hand the index of their first vertex to GridIndices, which
// joins neighbouring rings; blobs and domes are two latitude ranges of one ellipsoid routine.
// Leaves and cones are made of separate flat faces, and AppendPlaced copies a finished model into
// another mesh. Indices count over the mesh's whole vertex list, so a base index is read before
// new vertices go in.
V3 Cross(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
// A zero vector gives straight up instead of a division by zero, so a collapsed face still has a
// usable normal.
V3 Unit(V3 a) {
    const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return len > 0 ? V3{a[0] / len, a[1] / len, a[2] / len} : V3{0, 1, 0};
}

// Triangles of a grid of (rows + 1) x (columns + 1) vertices from `base`, row r below row
// r + 1 and columns going round anticlockwise seen from above: fronts face outward.
void GridIndices(Submesh& s, uint32_t base, int rows, int columns) {
    const auto w = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With base 0 and 8 columns a row is 9 vertices wide; r = 1, c = 2 gives lo 11 and hi
            // 20, hence triangles 12, 20, 21 and 12, 11, 20.
            const uint32_t lo = base + static_cast<uint32_t>(r) * w + static_cast<uint32_t>(c);
            const uint32_t hi = lo + w;
            s.indices.insert(s.indices.end(), {lo + 1, hi, hi + 1, lo + 1, lo, hi});
        }
    }
}

// An ellipsoid between latitudes `from` and `to` (radians, -pi/2 at the bottom).
void AddEllipsoid(Mesh& mesh, const std::string& material, V3 centre, V3 radii, int around, int up, float from,
                  float to, float dent) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (int i = 0; i <= up; ++i) {
        const float phi = from + (to - from) * static_cast<float>(i) / static_cast<float>(up);
        for (int j = 0; j <= around; ++j) {
            const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(around);
            // At a pole the whole ring falls on one point, so its vertices must share one noise
            // value or the dent would pull them apart.
            const bool pole = std::abs(std::abs(phi) - std::numbers::pi_v<float> / 2) < 1e-4f;
            // The last column repeats the first for the texture seam; the modulo gives both the
            // same dent, which keeps the surface closed.
            const double noise = worldmap::LatticeValue(i, pole ? 0 : j % around, 8801);
            const float k = 1.f + dent * static_cast<float>(noise - 0.5);
            const V3 unit{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
            const V3 p{centre[0] + radii[0] * unit[0] * k, centre[1] + radii[1] * unit[1] * k,
                       centre[2] + radii[2] * unit[2] * k};
            // Dividing by the radii tilts the normal to suit the stretched shape: radii 2, 1, 2
            // turn direction (0.6, 0.8, 0) into about (0.35, 0.94, 0). The dent is left out, so
            // shading stays smooth.
            const V3 n = Unit({unit[0] / radii[0], unit[1] / radii[1], unit[2] / radii[2]});
            mesh.vertices.push_back({p, n, {static_cast<float>(j) / static_cast<float>(around) * 2.f,
                                            (phi + std::numbers::pi_v<float> / 2) / std::numbers::pi_v<float> * 2.f}});
        }
    }
    GridIndices(mesh.For(material), base, up, around);
}

}  // namespace

// Needs at least two spine points, since v divides by their count less one, and a radius for each.
// The spine should climb, because GridIndices expects each row below the next. Normals ignore
// taper and bend, and both ends stay open.
void AddTube(Mesh& mesh, const std::string& material, const std::vector<V3>& spine, const std::vector<float>& radii,
             int sides, float vRepeat) {
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    const float last = static_cast<float>(spine.size() - 1);
    for (size_t i = 0; i < spine.size(); ++i) {
        for (int j = 0; j <= sides; ++j) {
            const float theta = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(sides);
            const V3 n{std::cos(theta), 0, std::sin(theta)};
            mesh.vertices.push_back({Add(spine[i], Mul(n, radii[i])), n,
                                     {static_cast<float>(j) / static_cast<float>(sides),
                                      static_cast<float>(i) / last * vRepeat}});
        }
    }
    GridIndices(mesh.For(material), base, static_cast<int>(spine.size()) - 1, sides);
}

void AddLeaf(Mesh& mesh, const std::string& material, const std::vector<V3>& rib, V3 across) {
    const float last = static_cast<float>(rib.size() - 1);
    for (size_t i = 0; i + 1 < rib.size(); ++i) {
        const float v0 = static_cast<float>(i) / last, v1 = static_cast<float>(i + 1) / last;
        const V3 a = Sub(rib[i], across), b = Sub(rib[i + 1], across);
        const V3 c = Add(rib[i + 1], across), d = Add(rib[i], across);
        mesh.AddQuadUv(material, {a, b, c, d}, {{{0, v0}, {0, v1}, {1, v1}, {1, v0}}});
        // The same corners in reverse order make the back face, with u and v reversed alike so the
        // picture lines up on both sides.
        mesh.AddQuadUv(material, {d, c, b, a}, {{{1, v0}, {1, v1}, {0, v1}, {0, v0}}});
    }
}

void AddBlob(Mesh& mesh, const std::string& material, V3 centre, V3 radii, int around, int up) {
    AddEllipsoid(mesh, material, centre, radii, around, up, -std::numbers::pi_v<float> / 2, std::numbers::pi_v<float> / 2, 0.25f);
}

// Starts at latitude 0, so only the upper half is built and the underside is open; a dent of 0
// keeps it smooth.
void AddDome(Mesh& mesh, const std::string& material, V3 base, float radius, float height, int around, int up) {
    AddEllipsoid(mesh, material, base, {radius, height, radius}, around, up, 0.f, std::numbers::pi_v<float> / 2, 0.f);
}

// Each face has three vertices of its own so that its flat normal is not shared with its
// neighbours. No base is added.
void AddCone(Mesh& mesh, const std::string& material, V3 base, float radius, float height, int sides) {
    Submesh& s = mesh.For(material);
    const V3 apex = Add(base, {0, height, 0});
    for (int j = 0; j < sides; ++j) {
        const float t0 = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / static_cast<float>(sides);
        const float t1 = 2 * std::numbers::pi_v<float> * static_cast<float>(j + 1) / static_cast<float>(sides);
        const V3 cur = Add(base, {radius * std::cos(t0), 0, radius * std::sin(t0)});
        const V3 next = Add(base, {radius * std::cos(t1), 0, radius * std::sin(t1)});
        // Clockwise seen from outside: next, current, apex.
        const V3 n = Unit(Cross(Sub(cur, next), Sub(apex, next)));
        const auto i = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({next, n, {0, 1}});
        mesh.vertices.push_back({cur, n, {1, 1}});
        mesh.vertices.push_back({apex, n, {0.5f, 0}});
        s.indices.insert(s.indices.end(), {i, i + 1, i + 2});
    }
}

// Yaw 90 turns +z into +x. Normals are turned but not scaled, which holds for a uniform positive
// scale. The two meshes must be distinct, as the loop reads one while the other grows.
void AppendPlaced(Mesh& into, const Mesh& model, V3 at, float yawDegrees, float scale) {
    const float yaw = yawDegrees * std::numbers::pi_v<float> / 180.f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    auto turn = [&](V3 v) -> V3 { return {v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c}; };
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (const Vertex& v : model.vertices) {
        into.vertices.push_back({Add(at, Mul(turn(v.position), scale)), turn(v.normal), v.uv});
    }
    for (const Submesh& sub : model.submeshes) {
        Submesh& dst = into.For(sub.material);
        // Shifted past the vertices already there: with 100 of them, the model's index 3 becomes
        // 103.
        for (uint32_t i : sub.indices) dst.indices.push_back(base + i);
    }
}

}  // namespace lintas::content::shape
