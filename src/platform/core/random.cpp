// The shared generator and its ranges.
#include "platform/core/random.h"

namespace lintas {
namespace {
constexpr std::uint32_t kDefaultSeed = 20240601u;
// Kept apart because the engine cannot report the seed it was given.
std::uint32_t gSeed = kDefaultSeed;

// 24 random bits as a float in [0, 1].
float Unit(std::mt19937& e) {
    // The top 24 bits give 0 to 0xFFFFFF, which a float holds exactly; dividing by 0xFFFFFF makes
    // both 0 and 1 reachable.
    return static_cast<float>(e() >> 8) / static_cast<float>(0xFFFFFF);
}
}  // namespace

std::mt19937& Random::Engine() {
    static std::mt19937 engine(kDefaultSeed);
    return engine;
}

// Restarts the sequence from its beginning, even when the seed is unchanged.
void Random::InitState(std::uint32_t seed) {
    gSeed = seed;
    Engine().seed(seed);
}

std::uint32_t Random::seed() {
    return gSeed;
}

float Random::value() {
    return Unit(Engine());
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits first, since max - min can exceed the int range.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t draw;
    // For Range(1, 7) span is 6 and limit 4294967292, so the top four draws are thrown away; a
    // draw of 10 gives 1 + 10 % 6 = 5.
    do {
        draw = Engine()();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces evaluate left to right, so x takes the first draw and y the second on every
        // build.
        Vector2 p{Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        if (p.sqrMagnitude() <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        // Points within 0.01 of the centre are redrawn, as they are too short to normalise well.
        if (p.sqrMagnitude() > 1e-4f) return p.normalized();
    }
}

Quaternion Random::rotation() {
    // Uniform over orientations (Shoemake).
    float u1 = value(), u2 = value() * 2.f * Mathf::PI, u3 = value() * 2.f * Mathf::PI;
    // The squares of a and b add up to 1, so the result has unit length.
    float a = std::sqrt(1.f - u1), b = std::sqrt(u1);
    return {a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

}  // namespace lintas
