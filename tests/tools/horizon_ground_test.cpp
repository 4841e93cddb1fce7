// The horizon ring: 64 m cells by the chunk's tiles and on a sharp peak, 128 m cells on the
// plain farther out, stitched without T-joins; together they cover the ring exactly once and
// leave the tiles' square open. Its quadrants hold the same triangles and share their edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "content/horizon_ground.h"

namespace lintas::content {
namespace horizon_ring_test {  // named: the test sources build as one unit

using worldmap::Point2;

constexpr double kSide = 40 * kHorizonFineCell;
const HorizonArea kArea{{0, 0}, {kSide, kSide}, {1024, 1024}, {1536, 1536}};
const Point2 kPeak{290, 1300};  // off the lattice: its cells stray on every side

// A gentle even slope (one 128 m cell shows it exactly) with a cone standing on it.
double FixtureHeight(Point2 p) {
    const double cone = std::max(0.0, 150.0 - 0.75 * Distance(p, kPeak));
    return 5.0 + 0.01 * p.x + 0.02 * p.z + cone;
}

Mesh FixtureRing() {
    const HorizonField field{
        FixtureHeight,
        [](Point2 centre, double height, double) { return height > 40 ? "Rock" : centre.x < kSide / 2 ? "Sawah" : "Grass"; },
        [](Point2 p) { return p.x > kArea.ownMin.x && p.x < kArea.ownMax.x && p.z > kArea.ownMin.z && p.z < kArea.ownMax.z; }};
    return HorizonGroundMesh(field, kArea);
}

using Point = std::array<long, 3>;  // millimetres, so copies of a vertex are one point
Point Key(const Vertex& v) {
    return {std::lround(v.position[0] * 1000), std::lround(v.position[1] * 1000), std::lround(v.position[2] * 1000)};
}
using Triangle = std::array<Point, 3>;

// Triangles by their corners, rotated so the least corner comes first (the winding stays).
std::multiset<Triangle> Triangles(const std::vector<Mesh>& meshes) {
    std::multiset<Triangle> out;
    for (const Mesh& mesh : meshes)
        for (const Submesh& s : mesh.submeshes)
            for (size_t t = 0; t < s.indices.size(); t += 3) {
                Triangle tri{Key(mesh.vertices[s.indices[t]]), Key(mesh.vertices[s.indices[t + 1]]),
                             Key(mesh.vertices[s.indices[t + 2]])};
                std::rotate(tri.begin(), std::min_element(tri.begin(), tri.end()), tri.end());
                out.insert(tri);
            }
    return out;
}

std::map<std::pair<Point, Point>, int> Edges(const std::multiset<Triangle>& triangles) {
    std::map<std::pair<Point, Point>, int> edges;
    for (const Triangle& t : triangles)
        for (int k = 0; k < 3; ++k) ++edges[std::minmax(t[k], t[(k + 1) % 3])];
    return edges;
}

// Twice the triangle's area seen from above, positive for the winding the ground uses.
double UpArea2(const Triangle& t) {
    return double(t[1][2] - t[0][2]) * double(t[2][0] - t[0][0]) - double(t[1][0] - t[0][0]) * double(t[2][2] - t[0][2]);
}

bool OnLine(long a, long b, long line) { return a == line && b == line; }

TEST(HorizonGround, CoversTheRingOnceWithoutHolesOrTJoins) {
    const Mesh ring = FixtureRing();
    const std::multiset<Triangle> triangles = Triangles({ring});
    double area = 0;
    for (const Triangle& t : triangles) {
        ASSERT_GT(UpArea2(t), 0) << "every triangle faces up";
        area += UpArea2(t) / 2e6;
    }
    const double hole = (kArea.ownMax.x - kArea.ownMin.x) * (kArea.ownMax.z - kArea.ownMin.z);
    EXPECT_NEAR(area, kSide * kSide - hole, 1.0) << "the ring, once, with the tiles' square open";
    // An edge used once lies on the ring's outer border or on the tiles' square; an edge
    // ending mid-side of a coarser cell would leave both pieces used once inside the ring.
    auto border = [](const std::pair<Point, Point>& e) {
        const auto [a, b] = e;
        const long side = std::lround(kSide * 1000), lo = 1024000, hi = 1536000;
        const bool outer = OnLine(a[0], b[0], 0) || OnLine(a[0], b[0], side) || OnLine(a[2], b[2], 0) ||
                           OnLine(a[2], b[2], side);
        const bool inner = (OnLine(a[0], b[0], lo) || OnLine(a[0], b[0], hi)) && a[2] >= lo && b[2] <= hi;
        const bool innerZ = (OnLine(a[2], b[2], lo) || OnLine(a[2], b[2], hi)) && a[0] >= lo && b[0] <= hi;
        return outer || inner || innerZ;
    };
    for (const auto& [edge, count] : Edges(triangles)) {
        if (count == 2) continue;
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(border(edge)) << "open edge at " << edge.first[0] / 1000 << ", " << edge.first[2] / 1000;
    }
}

TEST(HorizonGround, CoarsensThePlainFarOutButNotThePeakOrTheTilesSurroundings) {
    const Mesh ring = FixtureRing();
    const double ringCells = (kSide * kSide - 512.0 * 512.0) / (kHorizonFineCell * kHorizonFineCell);
    EXPECT_LT(double(ring.triangleCount()), 0.7 * 2 * ringCells) << "the plain far out is in 128 m cells";
    // The longest side of the triangles near the tiles, on the peak, and far out on the plain.
    auto longest = [&](Point2 near, double within) {
        double most = 0;
        for (const Submesh& s : ring.submeshes)
            for (size_t t = 0; t < s.indices.size(); t += 3) {
                std::array<Point2, 3> p;
                for (int k = 0; k < 3; ++k) p[k] = {ring.vertices[s.indices[t + k]].position[0], ring.vertices[s.indices[t + k]].position[2]};
                if (Distance((p[0] + p[1] + p[2]) * (1.0 / 3), near) > within) continue;
                for (int k = 0; k < 3; ++k) most = std::max(most, std::max(std::abs(p[k].x - p[(k + 1) % 3].x), std::abs(p[k].z - p[(k + 1) % 3].z)));
            }
        return most;
    };
    EXPECT_DOUBLE_EQ(longest({1280, 1600}, 400), kHorizonFineCell) << "beside the tiles";
    EXPECT_DOUBLE_EQ(longest(kPeak, 60), kHorizonFineCell) << "on the peak";
    EXPECT_DOUBLE_EQ(longest({2400, 2400}, 100), kHorizonCoarseCell) << "the plain far out";
}

TEST(HorizonGround, QuadrantsHoldTheSameTrianglesAndShareTheirEdges) {
    const Mesh ring = FixtureRing();
    const Point2 centre{1280, 1280};
    const std::vector<Mesh> quadrants = SplitIntoSectors(ring, centre, 4);
    ASSERT_EQ(quadrants.size(), 4u);
    EXPECT_EQ(Triangles(quadrants), Triangles({ring})) << "the same corners, the same winding";
    size_t vertices = 0;
    std::set<std::pair<bool, bool>> sides;
    for (const Mesh& q : quadrants) {
        vertices += q.vertices.size();
        // Only the materials it uses, in the ring's order (the renderer's materials follow it).
        std::vector<std::string> order;
        for (const Submesh& s : ring.submeshes)
            if (std::any_of(q.submeshes.begin(), q.submeshes.end(), [&](const Submesh& m) { return m.material == s.material; }))
                order.push_back(s.material);
        ASSERT_EQ(order.size(), q.submeshes.size());
        for (size_t k = 0; k < order.size(); ++k) {
            EXPECT_EQ(q.submeshes[k].material, order[k]);
            EXPECT_FALSE(q.submeshes[k].indices.empty());
        }
        // Its box stays on its side of the centre, give or take a cell, so a camera looking
        // away from it can drop it.
        const auto b = q.Bounds();
        const bool east = b[0] + b[3] > 2 * centre.x, north = b[2] + b[5] > 2 * centre.z;
        sides.insert({east, north});
        const double slack = kHorizonCoarseCell;
        EXPECT_TRUE(east ? b[0] >= centre.x - slack : b[3] <= centre.x + slack) << b[0] << " to " << b[3];
        EXPECT_TRUE(north ? b[2] >= centre.z - slack : b[5] <= centre.z + slack) << b[2] << " to " << b[5];
    }
    EXPECT_EQ(sides.size(), 4u);
    EXPECT_LT(vertices, ring.vertices.size()) << "each keeps only the vertices it draws";
}

}  // namespace horizon_ring_test
}  // namespace lintas::content
