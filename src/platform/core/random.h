// Seeded random numbers for gameplay. One process-wide generator, seeded from --seed (or a
// fixed default) so runs repeat exactly; the same seed gives the same sequence on every
// build, because the ranges are computed here rather than by library distributions.
// Depends on the standard library only.
#pragma once

#include <cstdint>
#include <random>

#include "platform/core/math.h"

namespace lintas {

class Random {
public:
    static void InitState(std::uint32_t seed);
    static std::uint32_t seed();

    // Uniform in [min, max], both ends included; the bounds may come in either order.
    static float Range(float min, float max);
    // Uniform in [min, max); min itself when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

private:
    static std::mt19937& Engine();
};

}  // namespace lintas
