// Flag cloth in waves, poles, the coin and the town hall.
#include "content/flag_model.h"

#include <cmath>

#include "content/shape_builder.h"

namespace lintas::content {

namespace {

using shape::F3;
using shape::V3;

constexpr double kTau = 6.283185307179586;
constexpr int kAlong = 12;  // cloth cells along the fly: ten to a wave
constexpr int kDown = 4;    // and down the hoist: the top half red, the bottom half white


// The cloth's sideways billow at (u along the fly, v up the hoist) at phase p of the period:
// still at the pole, a travelling wave growing toward the free end, and a slower ripple
// across. Whole periods of p in both terms, so the last frame runs into the first.
double Billow(double u, double v, double p) {
    const double reach = std::pow(u, 1.3);
    return 0.2 * reach * std::sin(kTau * (1.2 * u - p)) +
           0.06 * u * std::sin(kTau * (0.6 * v + 0.8 * u - 2.0 * p));
}

V3 ClothPoint(double u, double v, double p) {
    // The free end falls a little and draws in as it swings.
    const double sag = 0.08 * u * u;
    const double x = u * FlagSize::kFly * (1.0 - 0.03 * std::abs(std::sin(kTau * (u - p))));
    return F3(x, -(1.0 - v) * FlagSize::kHoist - sag, Billow(u, v, p));
}

V3 ClothNormal(double u, double v, double p) {
    constexpr double h = 1e-3;
    const V3 a = ClothPoint(u, v, p), du = ClothPoint(u + h, v, p), dv = ClothPoint(u, v + h, p);
    const double ux = du[0] - a[0], uy = du[1] - a[1], uz = du[2] - a[2];
    const double vx = dv[0] - a[0], vy = dv[1] - a[1], vz = dv[2] - a[2];
    // (dv x du) points to -z for a flat cloth: the front, which a viewer at -z sees.
    double nx = vy * uz - vz * uy, ny = vz * ux - vx * uz, nz = vx * uy - vy * ux;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    return F3(nx / len, ny / len, nz / len);
}

Mesh FlagFrame(double phase) {
    Mesh m;
    for (int side = 0; side < 2; ++side) {
        const auto first = static_cast<uint32_t>(m.vertices.size());
        for (int j = 0; j <= kDown; ++j) {
            for (int i = 0; i <= kAlong; ++i) {
                const double u = static_cast<double>(i) / kAlong, v = static_cast<double>(j) / kDown;
                V3 n = ClothNormal(u, v, phase);
                if (side == 1) n = {-n[0], -n[1], -n[2]};
                m.vertices.push_back({ClothPoint(u, v, phase), n, {static_cast<float>(u), static_cast<float>(v)}});
            }
        }
        for (int j = 0; j < kDown; ++j) {
            Submesh& s = m.For(j >= kDown / 2 ? "BenderaMerah" : "BenderaPutih");
            for (int i = 0; i < kAlong; ++i) {
                const uint32_t a = first + static_cast<uint32_t>(j * (kAlong + 1) + i);
                const uint32_t b = a + kAlong + 1;  // the row above
                // Clockwise seen from the face's own side.
                if (side == 0) s.indices.insert(s.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
                else s.indices.insert(s.indices.end(), {a, b + 1, b, a, a + 1, b + 1});
            }
        }
    }
    return m;
}

}  // namespace

std::vector<Mesh> FlagFrames(int frames) {
    std::vector<Mesh> out;
    for (int f = 0; f < frames; ++f) out.push_back(FlagFrame(static_cast<double>(f) / frames));
    return out;
}

void AddFlagPole(Mesh& m, std::array<float, 3> foot, double height) {
    const auto h = static_cast<float>(height);
    const auto [x, y, z] = foot;
    m.AddYawedBox("Concrete", "Concrete", {x, y - 0.2f, z}, {0.7f, 0.45f, 0.7f}, 0, {1, 1});
    m.AddYawedBox("TiangBendera", "TiangBendera", {x, y, z}, {0.09f, h, 0.09f}, 0, {1, 1});
    m.AddBox("Emas", {x, y + h + 0.1f, z}, {0.2f, 0.2f, 0.2f});
}

Mesh CoinMesh() {
    Mesh m;
    m.AddCylinderX("Emas", {0, 0, 0}, 0.6f, 0.12f, 28);
    m.AddCylinderX("EmasTua", {0, 0, 0}, 0.45f, 0.14f, 28);  // the raised face
    return m;
}

Mesh TownHallMesh(double width, double depth) {
    Mesh m;
    const auto w = static_cast<float>(width), d = static_cast<float>(depth);
    m.AddYawedBox("DindingPutih", "Roof", {0, -0.5f, 0.1f * d}, {w, 8.5f, 0.8f * d}, 0, {6, 4});
    m.AddYawedBox("Concrete", "Concrete", {0, -0.5f, 0}, {w + 2, 1.1f, d + 2}, 0, {4, 4});  // the steps
    for (int c = 0; c < 6; ++c) {  // the porch
        const float x = -0.4f * w + static_cast<float>(c) * 0.16f * w;
        m.AddYawedBox("DindingPutih", "DindingPutih", {x, 0.5f, -0.42f * d}, {0.7f, 6.5f, 0.7f}, 0, {1, 4});
    }
    m.AddYawedBox("DindingPutih", "Roof", {0, 7.f, -0.4f * d}, {0.85f * w, 1.f, 0.22f * d}, 0, {6, 1});
    // A two-step tiled roof, the upper one narrower.
    m.AddYawedBox("Roof", "Roof", {0, 8.f, 0.1f * d}, {w + 1.5f, 1.2f, 0.8f * d + 1.5f}, 0, {4, 4});
    m.AddYawedBox("Roof", "Roof", {0, 9.2f, 0.1f * d}, {0.6f * w, 1.6f, 0.5f * d}, 0, {4, 4});
    return m;
}

}  // namespace lintas::content
