// The far island grid and its cells outside a chunk.
#include "content/landscape_far.h"

#include <algorithm>
#include <cmath>

#include "content/landscape_zones.h"

namespace lintas::content {

namespace {

using worldmap::Point2;
using V3 = std::array<float, 3>;

V3 At(Point2 p, double y) { return {static_cast<float>(p.x), static_cast<float>(y), static_cast<float>(p.z)}; }

// Seen from afar the hills are forest, the plains paddies and fields.
const char* FarMaterial(Point2 p, double height, double slope, worldmap::Terrain::Shore shore) {
    switch (CoverAt(p, height, slope, shore)) {
        case GroundCover::kSand: return "Sand";
        case GroundCover::kTambak: return "Tambak";
        case GroundCover::kMangrove: return "Bakau";
        case GroundCover::kRock: return "Rock";
        case GroundCover::kSawah: return "Sawah";
        case GroundCover::kForest: return "Hutan";
        case GroundCover::kTerrace:
        case GroundCover::kGrass: break;
    }
    return height > 35 ? "Hutan" : "Grass";
}

}  // namespace

FarLand::FarLand(const worldmap::Terrain& terrain, Point2 gridOrigin) {
    const std::vector<Point2>& land = terrain.network().map().land;
    Point2 min = land.front(), max = land.front();
    for (const Point2& p : land) {
        min = {std::min(min.x, p.x), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.z, p.z)};
    }
    lo_ = {gridOrigin.x + std::floor((min.x - gridOrigin.x) / kCell - 1) * kCell,
           gridOrigin.z + std::floor((min.z - gridOrigin.z) / kCell - 1) * kCell};
    nx_ = static_cast<int>(std::ceil((max.x - lo_.x) / kCell)) + 1;
    nz_ = static_cast<int>(std::ceil((max.z - lo_.z) / kCell)) + 1;
    heights_.resize(static_cast<size_t>((nx_ + 1) * (nz_ + 1)));
    for (int j = 0; j <= nz_; ++j) {
        for (int i = 0; i <= nx_; ++i) heights_[static_cast<size_t>(j * (nx_ + 1) + i)] = terrain.Height(PointAt(i, j));
    }
    shores_.resize(static_cast<size_t>(nx_ * nz_));
    for (int j = 0; j < nz_; ++j) {
        for (int i = 0; i < nx_; ++i) shores_[static_cast<size_t>(j * nx_ + i)] = terrain.ShoreAt(PointAt(i, j) + Point2{kCell / 2, kCell / 2});
    }
}

void FarLand::AppendOutside(Mesh& mesh, Point2 innerMin, Point2 innerMax) const {
    auto inside = [&](int i, int j) {
        const Point2 c = PointAt(i, j) + Point2{kCell / 2, kCell / 2};
        return c.x > innerMin.x && c.x < innerMax.x && c.z > innerMin.z && c.z < innerMax.z;
    };
    auto land = [&](int i, int j) {
        return (HeightAt(i, j) + HeightAt(i + 1, j) + HeightAt(i, j + 1) + HeightAt(i + 1, j + 1)) / 4 > -3.0;
    };
    // Only the corners of cells drawn become vertices: most of the grid is sea or inside.
    std::vector<uint32_t> index(heights_.size(), UINT32_MAX);
    auto vertex = [&](int i, int j) {
        uint32_t& slot = index[static_cast<size_t>(j * (nx_ + 1) + i)];
        if (slot != UINT32_MAX) return slot;
        auto h = [&](int a, int b) { return HeightAt(std::clamp(a, 0, nx_), std::clamp(b, 0, nz_)); };
        const double dx = (h(i + 1, j) - h(i - 1, j)) / (2 * kCell);
        const double dz = (h(i, j + 1) - h(i, j - 1)) / (2 * kCell);
        const double len = std::sqrt(dx * dx + 1 + dz * dz);
        const Point2 p = PointAt(i, j);
        slot = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({At(p, HeightAt(i, j)),
                                 {static_cast<float>(-dx / len), static_cast<float>(1 / len), static_cast<float>(-dz / len)},
                                 {static_cast<float>(p.x / 8.0), static_cast<float>(p.z / 8.0)}});
        return slot;
    };
    for (int j = 0; j < nz_; ++j) {
        for (int i = 0; i < nx_; ++i) {
            if (inside(i, j) || !land(i, j)) continue;
            const double avg = (HeightAt(i, j) + HeightAt(i + 1, j) + HeightAt(i, j + 1) + HeightAt(i + 1, j + 1)) / 4;
            const double slope = std::max(std::abs(HeightAt(i + 1, j) - HeightAt(i, j)),
                                          std::abs(HeightAt(i, j + 1) - HeightAt(i, j))) / kCell;
            const Point2 centre = PointAt(i, j) + Point2{kCell / 2, kCell / 2};
            const char* material = FarMaterial(centre, avg, slope, shores_[static_cast<size_t>(j * nx_ + i)]);
            Submesh& s = mesh.For(material);
            const uint32_t a = vertex(i, j), b = vertex(i, j + 1), c = vertex(i + 1, j + 1), d = vertex(i + 1, j);
            s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
            // Skirts along the edges this cell shares with the inner ground.
            const std::array<std::array<int, 4>, 4> edges{{{i, j, i + 1, j}, {i + 1, j, i + 1, j + 1},
                                                            {i + 1, j + 1, i, j + 1}, {i, j + 1, i, j}}};
            const std::array<std::array<int, 2>, 4> across{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
            for (int e = 0; e < 4; ++e) {
                const int ni = i + across[e][0], nj = j + across[e][1];
                if (ni < 0 || nj < 0 || ni >= nx_ || nj >= nz_ || !inside(ni, nj)) continue;
                const auto& [i0, j0, i1, j1] = edges[e];
                const V3 top0 = At(PointAt(i0, j0), HeightAt(i0, j0)), top1 = At(PointAt(i1, j1), HeightAt(i1, j1));
                const V3 low0 = At(PointAt(i0, j0), HeightAt(i0, j0) - kSkirtDepth);
                const V3 low1 = At(PointAt(i1, j1), HeightAt(i1, j1) - kSkirtDepth);
                mesh.AddQuadUv(material, {low0, top0, top1, low1}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
                mesh.AddQuadUv(material, {low1, top1, top0, low0}, {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
            }
        }
    }
}

}  // namespace lintas::content
