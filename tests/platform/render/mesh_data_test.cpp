// The mesh file format and the built-in shapes' winding.
#include "platform/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Checks that a mesh survives encoding and decoding, that damaged files are refused with one
// warning, and that the built-in shapes have sound winding and normals. The quad made here carries
// every optional attribute and two submeshes, so it fills each section of the file and is the good
// copy that the damaged ones are made from.
MeshData TwoPartQuad() {
    MeshData mesh = MakePlane(2.f, 2.f);
    mesh.colours.assign(4, VertexColor{10, 20, 30, 40});
    // Drops the plane's own triangles, so that the buffer holds just the six indices added below.
    mesh.indices.clear();
    const uint32_t first[] = {0, 1, 2};
    const uint32_t second[] = {0, 2, 3};
    mesh.AddSubMesh(first);
    mesh.AddSubMesh(second);
    return mesh;
}

TEST(MeshFile, RoundTripKeepsAttributesAndSubmeshes) {
    const MeshData original = TwoPartQuad();
    const std::optional<MeshData> loaded = DecodeMesh(EncodeMesh(original));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->positions.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(loaded->positions[i], original.positions[i]);
        EXPECT_EQ(loaded->normals[i], original.normals[i]);
        EXPECT_EQ(loaded->uvs[i], original.uvs[i]);
        EXPECT_EQ(loaded->colours[i], original.colours[i]);
    }
    EXPECT_EQ(loaded->indices, original.indices);
    EXPECT_EQ(loaded->submeshes, original.submeshes);
}

TEST(MeshFile, PositionsOnlyMeshHasNoOptionalAttributes) {
    MeshData bare;
    bare.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    bare.indices = {0, 1, 2};
    const std::optional<MeshData> loaded = DecodeMesh(EncodeMesh(bare));
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->normals.empty());
    EXPECT_TRUE(loaded->uvs.empty());
    EXPECT_TRUE(loaded->colours.empty());
    // A file whose submesh count is zero is refused further down, yet this mesh without a submesh
    // table loads and still reads back with an empty one.
    EXPECT_TRUE(loaded->submeshes.empty());
}

TEST(MeshFile, RefusesBrokenFilesWithALoggedLine) {
    const std::vector<uint8_t> good = EncodeMesh(TwoPartQuad());
    // Overwrites four bytes of a good file in the machine's byte order. The cases use it on the
    // header: magic at 0, version at 4, vertex count at 8, submesh count at 16.
    auto patched = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(b.data() + offset, &value, 4);
        return b;
    };
    std::vector<uint8_t> badIndex = good;
    const uint32_t past = 99;
    // The file ends with the index data, so this replaces the last index; with four vertices only
    // 0 to 3 are valid.
    std::memcpy(badIndex.data() + badIndex.size() - 4, &past, 4);
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"bad magic", patched(0, 0x21212121)},
        {"future version", patched(4, 2)},
        {"huge vertex count", patched(8, 0xFFFFFFFF)},
        {"no submeshes", patched(16, 0)},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1)},
        {"trailing bytes", trailing},
        {"index past the vertices", badIndex},
        {"submesh table disagrees with the data", patched(20, 4)},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(DecodeMesh(c.bytes, c.what)) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
    }
}

// Culling keeps clockwise fronts: every built-in triangle must wind clockwise seen from
// outside, i.e. (b - a) x (c - a) points along the stored normal.
TEST(MeshShapes, TrianglesWindClockwiseTowardsTheirNormals) {
    for (const MeshData& mesh : {MakeCube(2.f), MakePlane(1.f, 3.f), MakeSphere(1.f, 12, 8)}) {
        ASSERT_TRUE(mesh.Validate().empty());
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vector3 a = mesh.positions[mesh.indices[i]],
                          b = mesh.positions[mesh.indices[i + 1]],
                          c = mesh.positions[mesh.indices[i + 2]];
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // Triangles squeezed to a point or line at the poles have no area, so their cross
            // product gives no direction to test.
            if (face.sqrMagnitude() < 1e-12f) continue;  // sphere poles
            // On the sphere the three corner normals differ, so their sum stands for the outside.
            // Only the sign of the dot product counts, which makes normalising needless.
            const Vector3 n = mesh.normals[mesh.indices[i]] + mesh.normals[mesh.indices[i + 1]] +
                              mesh.normals[mesh.indices[i + 2]];
            EXPECT_GT(Vector3::Dot(face, n), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshShapes, RecalculatedNormalsOfACubeMatchItsFaces) {
    MeshData cube = MakeCube(1.f);
    const std::vector<Vector3> faces = cube.normals;
    cube.RecalculateNormals();
    // Exact equality holds only if the faces do not share corner vertices; shared corners would
    // get averaged, slanting normals.
    for (size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(cube.normals[i], faces[i]) << i;
    const Bounds b = cube.ComputeBounds();
    EXPECT_EQ(b.center, Vector3::zero());
    // Extents are half sizes: a cube of side 1 gives 0.5.
    EXPECT_EQ(b.extents, Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace lintas
