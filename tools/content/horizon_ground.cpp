// Ground lattices in one or two cell sizes, their stitching, and the quadrants.
#include "content/horizon_ground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace lintas::content {

namespace {

using worldmap::Point2;

// The lattice's heights, and which 2 x 2 blocks of its cells are drawn as one.
class Lattice {
public:
    // Heights are sampled in full before any block is judged, because CanCoarsen reads them
    // through H. The ground is kept by reference, so it has to outlive this object.
    explicit Lattice(const LatticeGround& ground) : g_(ground) {
        nx_ = ground.columns;
        nz_ = ground.rows;
        heights_.resize(static_cast<size_t>((nx_ + 1) * (nz_ + 1)));
        for (int j = 0; j <= nz_; ++j)
            for (int i = 0; i <= nx_; ++i) heights_[Index(i, j)] = ground.height(i, j);
        // Integer division leaves an odd last row or column out of the blocks: 5 cells give 2
        // blocks, and cell 4 is drawn singly.
        bx_ = nx_ / 2;
        bz_ = nz_ / 2;
        coarse_.resize(static_cast<size_t>(bx_ * bz_));
        for (int cj = 0; cj < bz_; ++cj)
            for (int ci = 0; ci < bx_; ++ci) coarse_[static_cast<size_t>(cj * bx_ + ci)] = CanCoarsen(ci, cj);
    }

    // Draws each lattice cell at most once: cells of coarse blocks are skipped in the first pass
    // and covered by AddBlock in the second. Both index into the full vertex grid, so AddVertices
    // must run first on the empty mesh.
    Mesh Build() const {
        Mesh mesh;
        AddVertices(mesh);
        for (int j = 0; j < nz_; ++j)
            for (int i = 0; i < nx_; ++i)
                if (!Coarse(i / 2, j / 2)) AddCell(mesh, i, j);
        for (int cj = 0; cj < bz_; ++cj)
            for (int ci = 0; ci < bx_; ++ci)
                if (Coarse(ci, cj)) AddBlock(mesh, ci, cj);
        return mesh;
    }

private:
    [[nodiscard]] size_t Index(int i, int j) const { return static_cast<size_t>(j * (nx_ + 1) + i); }
    [[nodiscard]] Point2 PointAt(int i, int j) const { return g_.lo + Point2{i * g_.cell, j * g_.cell}; }
    // Clamping lets AddVertices ask for neighbours one step past the border, which Index alone
    // would map to a wrong sample or outside the array.
    [[nodiscard]] double H(int i, int j) const { return heights_[Index(std::clamp(i, 0, nx_), std::clamp(j, 0, nz_))]; }
    // Blocks outside the lattice, or a leftover odd row or column, keep their cells.
    [[nodiscard]] bool Coarse(int ci, int cj) const {
        return ci >= 0 && cj >= 0 && ci < bx_ && cj < bz_ && coarse_[static_cast<size_t>(cj * bx_ + ci)];
    }
    // Unlike Coarse, this counts the leftover odd row or column as inside. With 5 columns, block 2
    // starts at cell 4 and passes, so a coarse block next to it knows that single cells lie there.
    [[nodiscard]] bool InLattice(int ci, int cj) const { return ci >= 0 && cj >= 0 && 2 * ci < nx_ && 2 * cj < nz_; }

    // Far enough from the tiles, and plain enough that one cell shows what four would.
    [[nodiscard]] bool CanCoarsen(int ci, int cj) const {
        const int i = 2 * ci, j = 2 * cj;
        const Point2 lo = PointAt(i, j), hi = PointAt(i + 2, j + 2);
        // Gap between the block's box and the tiles' box along each axis, zero where they overlap,
        // so the hypotenuse is the shortest distance between the two boxes.
        const double dx = std::max({0.0, g_.tilesMin.x - hi.x, lo.x - g_.tilesMax.x});
        const double dz = std::max({0.0, g_.tilesMin.z - hi.z, lo.z - g_.tilesMax.z});
        const double distance = std::hypot(dx, dz);
        if (distance <= g_.fineReach) return false;
        // Blocks in or beside the open ground keep their cells, to meet it cell for cell.
        for (int dj = -1; dj <= 2; ++dj)
            for (int di = -1; di <= 2; ++di)
                if (g_.open(PointAt(i + di, j + dj) + Point2{g_.cell / 2, g_.cell / 2})) return false;
        // The inner points against the two triangles (0,0)-(0,2)-(2,2) and (0,0)-(2,2)-(2,0).
        const double h00 = H(i, j), h20 = H(i + 2, j), h02 = H(i, j + 2), h22 = H(i + 2, j + 2);
        // Each of the five points dropped by the two triangles lies halfway along one of their
        // edges, so its drawn height is the mean of that edge's ends. With h00 = 0, h22 = 4 and a
        // centre height of 3, the stray is 1.
        const double stray = std::max({std::abs(H(i + 1, j) - (h00 + h20) / 2), std::abs(H(i, j + 1) - (h00 + h02) / 2),
                                       std::abs(H(i + 1, j + 1) - (h00 + h22) / 2), std::abs(H(i + 2, j + 1) - (h20 + h22) / 2),
                                       std::abs(H(i + 1, j + 2) - (h02 + h22) / 2)});
        // The tolerance grows in proportion to the distance, so farther blocks may lose larger
        // bumps.
        return stray <= distance * kHorizonErrorPerMetre;
    }

    // Writes every lattice point in Index order, even those no triangle will use, so that a
    // lattice index is also the vertex index in AddCell and AddBlock.
    void AddVertices(Mesh& mesh) const {
        mesh.vertices.reserve(heights_.size());
        for (int j = 0; j <= nz_; ++j) {
            for (int i = 0; i <= nx_; ++i) {
                const double dx = (H(i + 1, j) - H(i - 1, j)) / (2 * g_.cell);
                const double dz = (H(i, j + 1) - H(i, j - 1)) / (2 * g_.cell);
                // The normal is (-dx, 1, -dz) scaled to unit length: dx = 0.75 and dz = 0 give a
                // length of 1.25 and the normal (-0.6, 0.8, 0).
                const double len = std::sqrt(dx * dx + 1 + dz * dz);
                const Point2 p = PointAt(i, j);
                mesh.vertices.push_back({{static_cast<float>(p.x), static_cast<float>(H(i, j)), static_cast<float>(p.z)},
                                         {static_cast<float>(-dx / len), static_cast<float>(1 / len), static_cast<float>(-dz / len)},
                                         {static_cast<float>(p.x / 8.0), static_cast<float>(p.z / 8.0)}});
            }
        }
    }

    // The cell of `span` cells from lattice point (i, j): its material, or none for sea.
    [[nodiscard]] const std::string* Material(int i, int j, int span, std::string& out) const {
        // The result points at the caller's `out`, so that string must live as long as the pointer
        // is used. Null means the caller draws nothing here.
        const double avg = (H(i, j) + H(i + span, j) + H(i, j + span) + H(i + span, j + span)) / 4;
        if (avg < kHorizonSeaDepth) return nullptr;
        // The steeper of the rises along the two sides that meet at (i, j), per unit of length: a
        // rise of 3 over two cells of 10 gives 0.15.
        const double slope = std::max(std::abs(H(i + span, j) - H(i, j)), std::abs(H(i, j + span) - H(i, j))) / (span * g_.cell);
        out = g_.material(PointAt(i, j) + Point2{span * g_.cell / 2, span * g_.cell / 2}, avg, slope);
        return &out;
    }

    void AddCell(Mesh& mesh, int i, int j) const {
        if (g_.open(PointAt(i, j) + Point2{g_.cell / 2, g_.cell / 2})) return;
        std::string name;
        const std::string* material = Material(i, j, 1, name);
        if (!material) return;
        const auto a = static_cast<uint32_t>(Index(i, j));
        const auto b = static_cast<uint32_t>(Index(i, j + 1));
        // Clockwise from above: (i,j) -> (i,j+1) -> (i+1,j+1).
        auto& indices = mesh.For(*material).indices;
        // With 4 columns a row holds 5 vertices, so cell (1, 0) has a = 1 and b = 6, giving
        // triangles 1-6-7 and 1-7-2. The shared diagonal runs from the low to the high corner, as
        // in a coarse block.
        indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }

    // A block: two triangles, or, beside single cells, a fan from its centre through the
    // cells' vertices on the sides it shares with them.
    void AddBlock(Mesh& mesh, int ci, int cj) const {
        // No test for open ground is needed here: CanCoarsen already refuses blocks in or beside
        // it.
        const int i = 2 * ci, j = 2 * cj;
        std::string name;
        const std::string* material = Material(i, j, 2, name);
        if (!material) return;
        auto& indices = mesh.For(*material).indices;
        auto v = [&](int di, int dj) { return static_cast<uint32_t>(Index(i + di, j + dj)); };
        // Corners in the winding order of the cells, each side with its neighbour block.
        const std::array<std::array<int, 2>, 4> corners{{{0, 0}, {0, 2}, {2, 2}, {2, 0}}};
        const std::array<std::array<int, 2>, 4> across{{{-1, 0}, {0, 1}, {1, 0}, {0, -1}}};
        std::array<bool, 4> split{};
        for (int s = 0; s < 4; ++s) {
            const int ni = ci + across[s][0], nj = cj + across[s][1];
            // A side shared with single cells needs its middle vertex, or the long edge would
            // leave a crack wherever that vertex is off the line. Between two coarse blocks both
            // sides skip it, and the lattice's outer border has nothing to meet.
            split[s] = InLattice(ni, nj) && !Coarse(ni, nj);
        }
        if (split == std::array<bool, 4>{}) {
            indices.insert(indices.end(), {v(0, 0), v(0, 2), v(2, 2), v(0, 0), v(2, 2), v(2, 0)});
            return;
        }
        std::vector<uint32_t> rim;
        for (int s = 0; s < 4; ++s) {
            const auto& [a0, a1] = corners[s];
            const auto& [b0, b1] = corners[(s + 1) % 4];
            rim.push_back(v(a0, a1));
            // Corner offsets are 0 or 2, so the halves are exact: side (0,0)-(0,2) adds (0,1). One
            // split side makes a rim of 5 vertices and therefore 5 triangles.
            if (split[s]) rim.push_back(v((a0 + b0) / 2, (a1 + b1) / 2));
        }
        const uint32_t centre = v(1, 1);
        for (size_t k = 0; k < rim.size(); ++k) indices.insert(indices.end(), {centre, rim[k], rim[(k + 1) % rim.size()]});
    }

    const LatticeGround& g_;
    int nx_ = 0, nz_ = 0;  // cells
    int bx_ = 0, bz_ = 0;  // whole 2 x 2 blocks
    std::vector<double> heights_;
    std::vector<bool> coarse_;
};

}  // namespace

Mesh LatticeGroundMesh(const LatticeGround& ground) { return Lattice(ground).Build(); }

Mesh HorizonGroundMesh(const HorizonField& field, const HorizonArea& area) {
    const double cell = kHorizonFineCell;
    // Rounding, not truncating, keeps a quotient such as 2.9999999 at 3 cells. The lambda turns
    // lattice indices into the same points as PointAt, and the references it captures are used
    // only during this call.
    return LatticeGroundMesh({area.lo, cell, static_cast<int>(std::lround((area.hi.x - area.lo.x) / cell)),
                              static_cast<int>(std::lround((area.hi.z - area.lo.z) / cell)),
                              [&](int i, int j) { return field.height(area.lo + Point2{i * cell, j * cell}); },
                              field.ownGround, field.material, area.ownMin, area.ownMax, kHorizonFineReach});
}

// Assigns whole triangles by their centroid, so sector borders follow triangle edges and nothing
// is cut. Vertices on a border are copied into each part that uses them, and unused ones are
// dropped. `sectors` must be at least 1.
std::vector<Mesh> SplitIntoSectors(const Mesh& mesh, Point2 centre, int sectors) {
    std::vector<Mesh> parts(static_cast<size_t>(sectors));
    std::vector<std::vector<uint32_t>> remap(parts.size(), std::vector<uint32_t>(mesh.vertices.size(), UINT32_MAX));
    for (const Submesh& s : mesh.submeshes) {
        for (size_t t = 0; t + 2 < s.indices.size(); t += 3) {
            Point2 c;
            for (int k = 0; k < 3; ++k) c = c + Point2{mesh.vertices[s.indices[t + k]].position[0], mesh.vertices[s.indices[t + k]].position[2]};
            const Point2 d = c * (1.0 / 3) - centre;
            // Maps the angle from -pi..pi to 0..1. With 4 sectors, a direction of equal positive x
            // and z gives 0.625, hence sector 2. An angle of exactly pi gives 4, which the clamp
            // brings back to 3.
            const double turn = (std::atan2(d.z, d.x) + std::numbers::pi) / (2 * std::numbers::pi);
            const auto q = static_cast<size_t>(std::clamp(static_cast<int>(turn * sectors), 0, sectors - 1));
            Mesh& part = parts[q];
            auto& indices = part.For(s.material).indices;
            for (int k = 0; k < 3; ++k) {
                // One table per sector from old to new vertex index; UINT32_MAX marks a vertex not
                // yet copied there.
                uint32_t& slot = remap[q][s.indices[t + k]];
                if (slot == UINT32_MAX) {
                    slot = static_cast<uint32_t>(part.vertices.size());
                    part.vertices.push_back(mesh.vertices[s.indices[t + k]]);
                }
                indices.push_back(slot);
            }
        }
    }
    // Removing empty parts shifts the later ones, so a position in the result does not identify a
    // sector and the result may hold fewer than `sectors` meshes.
    std::erase_if(parts, [](const Mesh& part) { return part.submeshes.empty(); });
    return parts;
}

}  // namespace lintas::content
