// Buildable ground: the footprint's rim and centre sampled against the ground's rise.
#include "content/buildable_ground.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lintas::content {

std::optional<double> BuildableGround(const worldmap::Terrain& terrain, worldmap::Point2 p, double reach) {
    if (terrain.NaturalHeight(p) < 1.2) return std::nullopt;  // water or beach
    double low = terrain.Height(p), high = low;
    constexpr int kRim = 8;
    for (int k = 0; k < kRim; ++k) {
        const double a = k * 2 * std::numbers::pi / kRim;
        const double h = terrain.Height(p + worldmap::Point2{std::cos(a) * reach, std::sin(a) * reach});
        low = std::min(low, h);
        high = std::max(high, h);
    }
    if (high - low > kMaxFootprintRise) return std::nullopt;
    return low;
}

}  // namespace lintas::content
