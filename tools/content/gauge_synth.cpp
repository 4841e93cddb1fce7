// Pictures drawn by coverage: each pixel asks how far it is inside a disc, a ring or a
// stroke, smoothed over one pixel.
#include "content/gauge_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace lintas::content {
namespace {


struct P {
    double x, y;
};

double Cover(double inside, double px) { return std::clamp(inside / px + 0.5, 0.0, 1.0); }

// Distance from p to the segment a-b.
double SegmentDistance(P p, P a, P b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Seven-segment digits: segments a..g as strokes in a unit cell (x 0..1, y 0..2, y up).
std::vector<std::array<P, 2>> DigitStrokes(int digit) {
    static const char* const kSegments[10] = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                              "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};
    const std::array<std::array<P, 2>, 7> seg = {{{{{0, 2}, {1, 2}}}, {{{1, 2}, {1, 1}}}, {{{1, 1}, {1, 0}}},
                                                  {{{0, 0}, {1, 0}}}, {{{0, 0}, {0, 1}}}, {{{0, 1}, {0, 2}}},
                                                  {{{0, 1}, {1, 1}}}}};
    std::vector<std::array<P, 2>> out;
    for (const char* c = kSegments[digit % 10]; *c; ++c) out.push_back(seg[*c - 'a']);
    return out;
}

// Coverage of a digit of height `h` centred at `c`.
double DigitCover(P p, int digit, P c, double h, double px) {
    const double unit = h / 2.0, stroke = h * 0.09;
    double best = 1e9;
    for (const auto& s : DigitStrokes(digit)) {
        const P a{c.x + (s[0].x - 0.5) * unit, c.y + (s[0].y - 1.0) * unit};
        const P b{c.x + (s[1].x - 0.5) * unit, c.y + (s[1].y - 1.0) * unit};
        best = std::min(best, SegmentDistance(p, a, b));
    }
    return Cover(stroke - best, px);
}

double ScaleDegrees(double fraction) {
    return kGaugeStartDegrees + fraction * (kGaugeEndDegrees - kGaugeStartDegrees);
}

// How far along the scale's clockwise arc a direction lies: 0 at zero, 1 at full scale,
// more outside the arc.
double ScaleFraction(double deg) {
    const double d = std::fmod(std::fmod(kGaugeStartDegrees - deg, 360.0) + 360.0, 360.0);
    return d / (kGaugeStartDegrees - kGaugeEndDegrees);
}

void Blend(std::array<double, 4>& dst, std::array<double, 3> rgb, double a) {
    for (int i = 0; i < 3; ++i) dst[i] = dst[i] * (1 - a) + rgb[i] * a;
    dst[3] = dst[3] + a * (1 - dst[3]);
}

}  // namespace

Image SynthGaugeDial(int size) {
    Image img(size, size);
    const double px = 1.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const P p{(x + 0.5) / size - 0.5, 0.5 - (y + 0.5) / size};  // centre origin, y up
            const double d = std::hypot(p.x, p.y);
            const double deg = std::atan2(p.y, p.x) * 180.0 / std::numbers::pi;
            std::array<double, 4> c{0, 0, 0, 0};
            // Bezel, then the face darkening toward its rim.
            Blend(c, {0.55, 0.56, 0.6}, Cover(0.5 - d, px));
            Blend(c, {0.06 + 0.05 * (1 - d * 2), 0.07 + 0.05 * (1 - d * 2), 0.09 + 0.05 * (1 - d * 2)},
                  Cover(0.47 - d, px));
            // The top sixth of the scale is the red band.
            const double along = ScaleFraction(deg);
            if (along > 5.0 / 6.0 && along <= 1.0)
                Blend(c, {0.85, 0.12, 0.1}, std::min(Cover(0.44 - d, px), Cover(d - 0.40, px)));
            // Ticks: a long one at each thousand, short ones at each five hundred.
            for (int t = 0; t <= kGaugeThousands * 2; ++t) {
                const double a = ScaleDegrees(static_cast<double>(t) / (kGaugeThousands * 2)) * std::numbers::pi / 180.0;
                const bool major = t % 2 == 0;
                const P dir{std::cos(a), std::sin(a)};
                const P from{dir.x * (major ? 0.34 : 0.38), dir.y * (major ? 0.34 : 0.38)};
                const P to{dir.x * 0.44, dir.y * 0.44};
                Blend(c, {0.95, 0.95, 0.92}, Cover((major ? 0.012 : 0.007) - SegmentDistance(p, from, to), px));
                if (!major) continue;
                const P at{dir.x * 0.27, dir.y * 0.27};
                Blend(c, {0.95, 0.95, 0.92}, DigitCover(p, t / 2, at, 0.075, px));
            }
            // Wells for the texts: the speed below the hub, the gear above it.
            const double speedWell = std::max(std::abs(p.x) - 0.13, std::abs(p.y + 0.22) - 0.085);
            const double gearWell = std::max(std::abs(p.x) - 0.075, std::abs(p.y - 0.13) - 0.065);
            Blend(c, {0.02, 0.03, 0.03}, Cover(-std::min(speedWell, gearWell), px) * 0.85);
            img.Set(x, y, {c[0], c[1], c[2]}, c[3]);
        }
    }
    return img;
}

Image SynthGaugeNeedle(int size) {
    Image img(size, size);
    const double px = 1.0 / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const P p{(x + 0.5) / size - 0.5, 0.5 - (y + 0.5) / size};
            std::array<double, 4> c{0, 0, 0, 0};
            // A tapering blade from a little behind the hub out to the ticks.
            const double along = std::clamp((p.x + 0.06) / 0.48, 0.0, 1.0);
            const double halfWidth = 0.016 * (1 - along) + 0.004;
            const double blade = SegmentDistance(p, {-0.06, 0}, {0.42, 0}) - halfWidth;
            Blend(c, {0.98, 0.35, 0.08}, Cover(-blade, px));
            Blend(c, {0.15, 0.15, 0.17}, Cover(0.035 - std::hypot(p.x, p.y), px));
            img.Set(x, y, {c[0], c[1], c[2]}, c[3]);
        }
    }
    return img;
}

}  // namespace lintas::content
