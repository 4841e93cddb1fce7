// Mesh building helpers and the mesh file writer and reader.
#include "content/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace lintas::content {

namespace {

using V3 = std::array<float, 3>;

V3 Sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 CrossV(V3 a, V3 b) { return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]}; }
V3 Unit(V3 a) {
    const float len = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return len > 0 ? V3{a[0] / len, a[1] / len, a[2] / len} : V3{0, 1, 0};
}

// The corners come counter-clockwise seen from the front; the renderer wants clockwise.
void AddQuadIndices(Submesh& s, uint32_t base) {
    s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

constexpr char kMagic[4] = {'L', 'M', 'S', 'H'};
constexpr uint32_t kAttributes = 0b011;  // normals and uvs
constexpr uint32_t kVersion = 1;
constexpr uint32_t kMaxCount = 1u << 26;  // refuses absurd counts from a broken file

template <typename T>
void Put(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
bool Get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

}  // namespace

Submesh& Mesh::For(const std::string& material) {
    for (Submesh& s : submeshes) {
        if (s.material == material) return s;
    }
    submeshes.push_back({material, {}});
    return submeshes.back();
}

size_t Mesh::triangleCount() const {
    size_t n = 0;
    for (const Submesh& s : submeshes) n += s.indices.size() / 3;
    return n;
}

void Mesh::AddQuad(const std::string& material, V3 a, V3 b, V3 c, V3 d, std::array<float, 2> uv0,
                   std::array<float, 2> uv1) {
    const V3 n = Unit(CrossV(Sub(c, a), Sub(b, a)));
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, n, {uv0[0], uv0[1]}});
    vertices.push_back({b, n, {uv0[0], uv1[1]}});
    vertices.push_back({c, n, {uv1[0], uv1[1]}});
    vertices.push_back({d, n, {uv1[0], uv0[1]}});
    AddQuadIndices(For(material), base);
}

void Mesh::AddQuadUv(const std::string& material, const std::array<V3, 4>& p,
                     const std::array<std::array<float, 2>, 4>& uv) {
    const V3 n = Unit(CrossV(Sub(p[2], p[0]), Sub(p[1], p[0])));
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int k = 0; k < 4; ++k) vertices.push_back({p[k], n, uv[k]});
    AddQuadIndices(For(material), base);
}

void Mesh::AddYawedBox(const std::string& wallMaterial, const std::string& topMaterial, V3 base, V3 size,
                       float yawDegrees, std::array<float, 2> uvSpan) {
    const float yaw = yawDegrees * 3.14159265f / 180.f;
    const float c = std::cos(yaw), s = std::sin(yaw);
    // Local x right, z forward, turned clockwise seen from above (left-handed, y up).
    auto at = [&](float lx, float ly, float lz) -> V3 {
        return {base[0] + lx * c + lz * s, base[1] + ly, base[2] - lx * s + lz * c};
    };
    const float hx = size[0] / 2, hz = size[2] / 2, h = size[1];
    const float uw = size[0] / uvSpan[0], ud = size[2] / uvSpan[0], vh = h / uvSpan[1];
    const std::array<std::array<float, 2>, 4> front{{{0, 0}, {0, vh}, {uw, vh}, {uw, 0}}};
    const std::array<std::array<float, 2>, 4> side{{{0, 0}, {0, vh}, {ud, vh}, {ud, 0}}};
    AddQuadUv(wallMaterial, {at(-hx, 0, hz), at(-hx, h, hz), at(hx, h, hz), at(hx, 0, hz)}, front);
    AddQuadUv(wallMaterial, {at(hx, 0, -hz), at(hx, h, -hz), at(-hx, h, -hz), at(-hx, 0, -hz)}, front);
    AddQuadUv(wallMaterial, {at(-hx, 0, -hz), at(-hx, h, -hz), at(-hx, h, hz), at(-hx, 0, hz)}, side);
    AddQuadUv(wallMaterial, {at(hx, 0, hz), at(hx, h, hz), at(hx, h, -hz), at(hx, 0, -hz)}, side);
    AddQuadUv(topMaterial, {at(-hx, h, hz), at(-hx, h, -hz), at(hx, h, -hz), at(hx, h, hz)},
              {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
}

void Mesh::AddBox(const std::string& material, V3 c, V3 size, float uvScale) {
    const float x0 = c[0] - size[0] / 2, x1 = c[0] + size[0] / 2;
    const float y0 = c[1] - size[1] / 2, y1 = c[1] + size[1] / 2;
    const float z0 = c[2] - size[2] / 2, z1 = c[2] + size[2] / 2;
    auto uv = [&](float u, float v) -> std::array<float, 2> {
        return uvScale > 0 ? std::array<float, 2>{u / uvScale, v / uvScale} : std::array<float, 2>{1, 1};
    };
    AddQuad(material, {x0, y0, z1}, {x0, y1, z1}, {x1, y1, z1}, {x1, y0, z1}, {0, 0}, uv(size[0], size[1]));  // front
    AddQuad(material, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {0, 0}, uv(size[0], size[1]));  // back
    AddQuad(material, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}, {0, 0}, uv(size[2], size[1]));  // left
    AddQuad(material, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, {x1, y0, z0}, {0, 0}, uv(size[2], size[1]));  // right
    AddQuad(material, {x0, y1, z1}, {x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {0, 0}, uv(size[0], size[2]));  // top
    AddQuad(material, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {0, 0}, uv(size[0], size[2]));  // bottom
}

void Mesh::AddCylinderX(const std::string& material, V3 c, float radius, float width, int segments) {
    constexpr float kTau = 6.28318530718f;
    const float xl = c[0] - width / 2, xr = c[0] + width / 2;
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * i / segments, a1 = kTau * (i + 1) / segments;
        const V3 p0{0, c[1] + radius * std::cos(a0), c[2] + radius * std::sin(a0)};
        const V3 p1{0, c[1] + radius * std::cos(a1), c[2] + radius * std::sin(a1)};
        const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
        AddQuad(material, {xl, p0[1], p0[2]}, {xr, p0[1], p0[2]}, {xr, p1[1], p1[2]}, {xl, p1[1], p1[2]},
                {u0, 0}, {u1, 1});
        // Caps as wedges from the hub; the quad's last corner repeats the hub.
        AddQuad(material, {xl, c[1], c[2]}, {xl, p0[1], p0[2]}, {xl, p1[1], p1[2]}, {xl, c[1], c[2]});
        AddQuad(material, {xr, c[1], c[2]}, {xr, p1[1], p1[2]}, {xr, p0[1], p0[2]}, {xr, c[1], c[2]});
    }
}

std::array<float, 6> Mesh::Bounds() const {
    constexpr float kMax = std::numeric_limits<float>::max();
    std::array<float, 6> b{kMax, kMax, kMax, -kMax, -kMax, -kMax};
    for (const Vertex& v : vertices) {
        for (int k = 0; k < 3; ++k) {
            b[k] = std::min(b[k], v.position[k]);
            b[3 + k] = std::max(b[3 + k], v.position[k]);
        }
    }
    return b;
}

bool WriteMesh(const Mesh& mesh, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(kMagic, 4);
    Put(out, kVersion);
    Put(out, static_cast<uint32_t>(mesh.vertices.size()));
    Put(out, kAttributes);
    Put(out, static_cast<uint32_t>(mesh.submeshes.size()));
    for (const Submesh& s : mesh.submeshes) Put(out, static_cast<uint32_t>(s.indices.size()));
    for (const Vertex& v : mesh.vertices) out.write(reinterpret_cast<const char*>(v.position.data()), 12);
    for (const Vertex& v : mesh.vertices) out.write(reinterpret_cast<const char*>(v.normal.data()), 12);
    for (const Vertex& v : mesh.vertices) out.write(reinterpret_cast<const char*>(v.uv.data()), 8);
    for (const Submesh& s : mesh.submeshes) {
        out.write(reinterpret_cast<const char*>(s.indices.data()),
                  static_cast<std::streamsize>(sizeof(uint32_t) * s.indices.size()));
    }
    return static_cast<bool>(out);
}

bool ReadMesh(const std::filesystem::path& file, Mesh& mesh) {
    mesh = {};
    std::ifstream in(file, std::ios::binary);
    char magic[4];
    uint32_t version = 0, count = 0, attributes = 0, submeshCount = 0;
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !Get(in, version) || version != kVersion ||
        !Get(in, count) || count > kMaxCount || !Get(in, attributes) || attributes != kAttributes ||
        !Get(in, submeshCount) || submeshCount == 0 || submeshCount > 256) {
        return false;
    }
    std::vector<uint32_t> counts(submeshCount);
    for (uint32_t& c : counts) {
        if (!Get(in, c) || c > kMaxCount || c % 3 != 0) return false;
    }
    mesh.vertices.resize(count);
    bool ok = true;
    for (Vertex& v : mesh.vertices) ok = ok && in.read(reinterpret_cast<char*>(v.position.data()), 12);
    for (Vertex& v : mesh.vertices) ok = ok && in.read(reinterpret_cast<char*>(v.normal.data()), 12);
    for (Vertex& v : mesh.vertices) ok = ok && in.read(reinterpret_cast<char*>(v.uv.data()), 8);
    for (uint32_t c : counts) {
        Submesh s;
        s.indices.resize(c);
        ok = ok && in.read(reinterpret_cast<char*>(s.indices.data()), static_cast<std::streamsize>(sizeof(uint32_t) * c));
        for (uint32_t index : s.indices) ok = ok && index < count;
        mesh.submeshes.push_back(std::move(s));
    }
    if (!ok) mesh = {};
    return ok;
}

}  // namespace lintas::content
