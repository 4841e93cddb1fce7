// Mesh geometry helpers and the ".lmesh" reader and writer described in mesh_data.h.
#include "platform/render/mesh_data.h"

#include <bit>
#include <cstring>
#include <fstream>

#include <fmt/format.h>

#include "platform/core/byte_reader.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

// Turns MeshData into .lmesh bytes and back, checks it, and builds simple shapes. Saving runs
// Validate, EncodeMesh and a file write; loading reads the file whole and hands it to DecodeMesh,
// which caps the counts before reading the arrays and ends with the same Validate. EncodeMesh and
// DecodeMesh must keep one field order. Writer copies numbers in native byte order without
// swapping, hence the endian check.
static_assert(std::endian::native == std::endian::little, "mesh files are little-endian");

constexpr char kMagic[4] = {'L', 'M', 'S', 'H'};
constexpr uint32_t kVersion = 1;
enum : uint32_t { kHasNormals = 1, kHasUvs = 2, kHasColours = 4 };

// Appends each value's memory as it stands, so T must be trivially copyable and free of padding,
// or stray bytes would enter the file.
class Writer {
public:
    template <typename T>
    void Put(const T& value) {
        PutBytes(&value, sizeof(T));
    }
    template <typename T>
    void PutAll(const std::vector<T>& values) {
        PutBytes(values.data(), values.size() * sizeof(T));
    }
    std::vector<uint8_t> bytes;

private:
    void PutBytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
};

std::optional<MeshData> Refuse(const std::string& what, const std::string& why) {
    Log::Warning(fmt::format("{}: not a usable mesh file ({})", what, why));
    return std::nullopt;
}

// Builds one face of the cube: n is its outward normal, up the face's up on screen.
void AddCubeFace(MeshData& mesh, Vector3 n, Vector3 up, float half) {
    const Vector3 right = Vector3::Cross(n, up);
    // Taken before the corners are added, so the indices land on this face's own vertices: the
    // second face has base 4 and adds 4, 5, 6, 4, 6, 7.
    const auto base = uint32_t(mesh.positions.size());
    const Vector3 c = n * half;
    const Vector3 corners[4] = {c - right * half - up * half, c - right * half + up * half,
                                c + right * half + up * half, c + right * half - up * half};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        mesh.positions.push_back(corners[i]);
        mesh.normals.push_back(n);
        mesh.uvs.push_back(uvs[i]);
    }
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
}

}  // namespace

// Indices present without a submesh table first become a submesh of their own, because a non-empty
// table replaces the whole-range default and they would otherwise belong to none. With 36 loose
// indices, adding 6 gives {0, 36} and {36, 6}.
void MeshData::AddSubMesh(std::span<const uint32_t> triangleIndices, uint32_t base) {
    if (submeshes.empty() && !indices.empty()) submeshes.push_back({0, uint32_t(indices.size())});
    submeshes.push_back({uint32_t(indices.size()), uint32_t(triangleIndices.size())});
    for (uint32_t index : triangleIndices) indices.push_back(base + index);
}

std::vector<SubMesh> MeshData::submeshesOrWhole() const {
    if (!submeshes.empty()) return submeshes;
    return {SubMesh{0, uint32_t(indices.size())}};
}

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    Vector3 lo = positions.front(), hi = positions.front();
    for (const Vector3& p : positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds bounds;
    bounds.SetMinMax(lo, hi);
    return bounds;
}

// Sums raw cross products at each corner and normalises once at the end. A cross product's length
// is twice the triangle's area, which gives the weighting. Corners (0,0,0), (0,0,1), (1,0,0) give
// (0,1,0), straight up. Smoothing follows shared indices, so duplicated positions keep a hard
// edge.
void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // This may run on data Validate has not seen, so a triangle with a bad index is skipped
        // instead of read out of range.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Clockwise front faces: (b - a) x (c - a) points out of the front side.
        const Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
}

std::string MeshData::Validate() const {
    const size_t count = positions.size();
    if (count > kMaxMeshVertices) return fmt::format("{} vertices is over the cap", count);
    if (indices.size() > kMaxMeshIndices) return "too many indices";
    if (!normals.empty() && normals.size() != count) return "normal count differs from vertices";
    if (!uvs.empty() && uvs.size() != count) return "uv count differs from vertices";
    if (!colours.empty() && colours.size() != count) return "colour count differs from vertices";
    if (submeshes.size() > kMaxSubMeshes) return "too many submeshes";
    uint64_t covered = 0;
    for (const SubMesh& sub : submeshes) {
        // Widened to 64 bits because a start of 4294967295 plus a count of 3 would wrap to 2 and
        // pass.
        if (uint64_t(sub.indexStart) + sub.indexCount > indices.size())
            return "submesh runs past the indices";
        if (sub.indexCount % 3 != 0) return "submesh index count is not a multiple of 3";
        covered += sub.indexCount;
    }
    if (submeshes.empty() && indices.size() % 3 != 0) return "index count is not a multiple of 3";
    if (!submeshes.empty() && covered > indices.size()) return "submeshes overlap";
    for (uint32_t index : indices)
        if (index >= count) return fmt::format("index {} is past {} vertices", index, count);
    return {};
}

// Expects a mesh that passes Validate, since submesh ranges index mesh.indices unchecked. Indices
// outside every submesh are left out. MakePlane's 4 vertices and 6 indices take 24 bytes of header
// and table, 48 of positions, 48 of normals, 32 of uvs and 24 of indices, 176 in all.
std::vector<uint8_t> EncodeMesh(const MeshData& mesh) {
    Writer out;
    out.bytes.insert(out.bytes.end(), std::begin(kMagic), std::end(kMagic));
    out.Put(kVersion);
    out.Put(uint32_t(mesh.positions.size()));
    uint32_t attributes = 0;
    if (!mesh.normals.empty()) attributes |= kHasNormals;
    if (!mesh.uvs.empty()) attributes |= kHasUvs;
    if (!mesh.colours.empty()) attributes |= kHasColours;
    out.Put(attributes);
    // The file stores submeshes back to back, so write their indices in submesh order.
    const std::vector<SubMesh> subs = mesh.submeshesOrWhole();
    out.Put(uint32_t(subs.size()));
    for (const SubMesh& sub : subs) out.Put(sub.indexCount);
    out.PutAll(mesh.positions);
    out.PutAll(mesh.normals);
    out.PutAll(mesh.uvs);
    out.PutAll(mesh.colours);
    for (const SubMesh& sub : subs)
        for (uint32_t i = 0; i < sub.indexCount; ++i) out.Put(mesh.indices[sub.indexStart + i]);
    // A member is not moved implicitly on return, so without std::move the buffer would be copied.
    return std::move(out.bytes);
}

std::optional<MeshData> DecodeMesh(std::span<const uint8_t> bytes, const std::string& what) {
    ByteReader in(bytes);
    char magic[4];
    uint32_t version = 0, vertexCount = 0, attributes = 0, submeshCount = 0;
    if (!in.Get(magic) || std::memcmp(magic, kMagic, 4) != 0) return Refuse(what, "bad magic");
    if (!in.Get(version) || version != kVersion) return Refuse(what, "unknown version");
    if (!in.Get(vertexCount) || !in.Get(attributes) || !in.Get(submeshCount))
        return Refuse(what, "truncated header");
    if (vertexCount > kMaxMeshVertices) return Refuse(what, "too many vertices");
    if (submeshCount == 0 || submeshCount > kMaxSubMeshes) return Refuse(what, "bad submeshes");
    MeshData mesh;
    uint64_t indexTotal = 0;
    for (uint32_t i = 0; i < submeshCount; ++i) {
        uint32_t count = 0;
        if (!in.Get(count)) return Refuse(what, "truncated submesh table");
        // Starts are not stored, so they are rebuilt as running sums: counts 36 and 6 give starts
        // 0 and 36. The cast loses bits only when the total is far over the index cap, which is
        // refused after the loop.
        mesh.submeshes.push_back({uint32_t(indexTotal), count});
        indexTotal += count;
    }
    if (indexTotal > kMaxMeshIndices) return Refuse(what, "too many indices");
    bool ok = in.GetAll(mesh.positions, vertexCount);
    if (ok && (attributes & kHasNormals)) ok = in.GetAll(mesh.normals, vertexCount);
    if (ok && (attributes & kHasUvs)) ok = in.GetAll(mesh.uvs, vertexCount);
    if (ok && (attributes & kHasColours)) ok = in.GetAll(mesh.colours, vertexCount);
    if (ok) ok = in.GetAll(mesh.indices, size_t(indexTotal));
    if (!ok) return Refuse(what, "truncated data");
    if (in.remaining() != 0) return Refuse(what, "trailing bytes");
    // A lone submesh spans all the indices, so it goes back to the empty table that means the
    // same; a MakePlane mesh thus keeps its empty table through a save and load.
    if (submeshCount == 1) mesh.submeshes.clear();
    if (std::string problem = mesh.Validate(); !problem.empty()) return Refuse(what, problem);
    return mesh;
}

bool SaveMeshFile(const MeshData& mesh, const std::string& path) {
    // Checked before the file is opened, so refused geometry leaves an existing file at this path
    // untouched.
    if (std::string problem = mesh.Validate(); !problem.empty()) {
        Log::Error(fmt::format("{}: mesh not written ({})", path, problem));
        return false;
    }
    const std::vector<uint8_t> bytes = EncodeMesh(mesh);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()))) {
        Log::Error(fmt::format("{}: cannot write mesh", path));
        return false;
    }
    return true;
}

std::optional<MeshData> LoadMeshFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return Refuse(path, "cannot open");
    // One read of the whole file: a chunk's meshes are megabytes, too many to take a byte at
    // a time through the stream buffer.
    // The most a file within the vertex and index caps can hold (positions, normals, uvs and
    // colours a vertex, the submesh table and the header): past it the file is not a mesh.
    constexpr uint64_t kMaxBytes = uint64_t(kMaxMeshVertices) * (12 + 12 + 8 + 4) +
                                   uint64_t(kMaxMeshIndices) * 4 + kMaxSubMeshes * 4 + 64;
    const std::streamoff size = file.tellg();
    if (size < 0) return Refuse(path, "cannot read");
    if (uint64_t(size) > kMaxBytes) return Refuse(path, "too large for a mesh");
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return Refuse(path, "cannot read");
    return DecodeMesh(bytes, path);
}

// Each face gets four vertices of its own, 24 in all with 36 indices, because a corner shared by
// three faces could not hold three normals. A size of 1 puts the faces 0.5 from the origin.
MeshData MakeCube(float size) {
    MeshData mesh;
    const float h = size * 0.5f;
    AddCubeFace(mesh, Vector3::right(), Vector3::up(), h);
    AddCubeFace(mesh, Vector3::left(), Vector3::up(), h);
    // The face's up must not be parallel to its normal, or the cross product in AddCubeFace is
    // zero and the face collapses.
    AddCubeFace(mesh, Vector3::up(), Vector3::forward(), h);
    AddCubeFace(mesh, Vector3::down(), Vector3::back(), h);
    AddCubeFace(mesh, Vector3::forward(), Vector3::up(), h);
    AddCubeFace(mesh, Vector3::back(), Vector3::up(), h);
    return mesh;
}

MeshData MakePlane(float width, float depth) {
    MeshData mesh;
    const float x = width * 0.5f, z = depth * 0.5f;
    mesh.positions = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
    mesh.normals.assign(4, Vector3::up());
    mesh.uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// Builds a grid from the bottom pole at i = 0 to the top. Each ring repeats its first position at
// j = segments so u can end at 1 instead of running back to 0. The smallest sphere, 3 segments and
// 2 rings, has 3 x 4 = 12 vertices and 36 indices.
MeshData MakeSphere(float radius, int segments, int rings) {
    MeshData mesh;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int i = 0; i <= rings; ++i) {
        const float theta = Mathf::PI * float(i) / float(rings);
        for (int j = 0; j <= segments; ++j) {
            const float phi = 2.f * Mathf::PI * float(j) / float(segments);
            const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta),
                            std::sin(theta) * std::sin(phi));
            mesh.positions.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uvs.push_back({float(j) / float(segments), float(i) / float(rings)});
        }
    }
    const auto stride = uint32_t(segments + 1);
    for (uint32_t i = 0; i < uint32_t(rings); ++i) {
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            // With 3 segments the stride is 4, so i = 1, j = 2 gives a = 6, b = 10, c = 11, d = 7.
            // In the bottom row a and d both sit on the pole, so the second triangle has no area.
            const uint32_t a = i * stride + j, b = a + stride, c = b + 1, d = a + 1;
            for (uint32_t k : {a, b, c, a, c, d}) mesh.indices.push_back(k);
        }
    }
    return mesh;
}

}  // namespace lintas
