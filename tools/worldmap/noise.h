// Deterministic randomness for the generators: a seeded generator and tileable value
// noise, so the same seed gives the same world on every machine. Standard library only
// (std::mt19937 is avoided: its distributions differ between library versions).
#pragma once

#include <cmath>
#include <cstdint>

namespace lintas::worldmap {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    // splitmix64
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    double Signed() { return Range(-1.0, 1.0); }

private:
    uint64_t state_;
};

// Hash of a lattice point to [0, 1).
inline double LatticeValue(int64_t x, int64_t y, uint64_t seed) {
    uint64_t h = seed ^ (static_cast<uint64_t>(x) * 0x8DA6B343ull) ^ (static_cast<uint64_t>(y) * 0xD8163841ull);
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 33)) * 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return static_cast<double>(h >> 11) * (1.0 / 9007199254740992.0);
}

// Smooth value noise in [0, 1); with period > 0 it tiles every `period` lattice cells.
inline double ValueNoise(double x, double y, uint64_t seed, int64_t period = 0) {
    const double fx = std::floor(x), fy = std::floor(y);
    auto wrap = [period](int64_t v) { return period > 0 ? ((v % period) + period) % period : v; };
    const auto x0 = static_cast<int64_t>(fx), y0 = static_cast<int64_t>(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const double a = LatticeValue(wrap(x0), wrap(y0), seed), b = LatticeValue(wrap(x0 + 1), wrap(y0), seed);
    const double c = LatticeValue(wrap(x0), wrap(y0 + 1), seed), d = LatticeValue(wrap(x0 + 1), wrap(y0 + 1), seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal sum of octaves, in [0, 1).
inline double FractalNoise(double x, double y, uint64_t seed, int octaves, int64_t period = 0) {
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * ValueNoise(x, y, seed + static_cast<uint64_t>(o) * 101, period);
        norm += amplitude;
        x *= 2;
        y *= 2;
        if (period > 0) period *= 2;
        amplitude *= 0.5;
    }
    return sum / norm;
}

}  // namespace lintas::worldmap
