// The cab controls' textures, drawn from distance fields so edges are smooth at any size.
#include "content/cab_textures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "content/vehicle_fittings.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {


// Signed distances in the picture's unit square, y up; negative inside.
using Shape = std::function<double(double x, double y)>;

// Distance to the nearest point of the line from a to b, less r, which gives a bar with round
// ends. Clamping t to 0..1 holds that nearest point between the ends. The two ends must differ, as
// t divides by the squared length.
Shape Segment(double ax, double ay, double bx, double by, double r) {
    return [=](double x, double y) {
        const double px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
        const double t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(px - dx * t, py - dy * t) - r;
    };
}
Shape Disc(double cx, double cy, double r) {
    return [=](double x, double y) { return std::hypot(x - cx, y - cy) - r; };
}
// A ring between two angles (radians, counter-clockwise from +x).
Shape Arc(double cx, double cy, double r, double half, double from, double to) {
    // The angle is only ever raised, by whole turns, until it reaches `from`, so `from` must be
    // -pi or more. A range may run past 2 pi: with 0.6 pi to 2.3 pi, a point straight right has
    // angle 0, becomes 2 pi and counts as on the ring.
    return [=](double x, double y) {
        double a = std::atan2(y - cy, x - cx);
        while (a < from) a += 2 * std::numbers::pi;
        if (a <= to) return std::abs(std::hypot(x - cx, y - cy) - r) - half;
        // Past the ends the nearer end point counts, which gives the stroke round caps of radius
        // `half`.
        const double ex = cx + r * std::cos(from), ey = cy + r * std::sin(from);
        const double fx = cx + r * std::cos(to), fy = cy + r * std::sin(to);
        return std::min(std::hypot(x - ex, y - ey), std::hypot(x - fx, y - fy)) - half;
    };
}
// Centre, half width and half height. The rounding is taken off the half sizes and given back at
// the end, so a rounded box keeps its outer size and loses only its corners; `round` must not
// exceed either half size.
Shape Box(double cx, double cy, double hw, double hh, double round = 0.0) {
    return [=](double x, double y) {
        const double qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
        return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - round;
    };
}
// Keeps a band of `half` to each side of the shape's edge, so an outlined shape grows outward by
// `half`.
Shape Outline(Shape s, double half) {
    return [=](double x, double y) { return std::abs(s(x, y)) - half; };
}
// A triangle, corners counter-clockwise.
Shape Triangle(double ax, double ay, double bx, double by, double cx, double cy) {
    // The largest of the three edge distances is negative only where a point is inside all the
    // edges. With clockwise corners each sign flips and no point would be inside. Beyond a corner
    // the value is less than the true distance, so an outline keeps pointed corners.
    return [=](double x, double y) {
        auto edge = [&](double px, double py, double qx, double qy) {
            const double ex = qx - px, ey = qy - py, len = std::hypot(ex, ey);
            return ((x - px) * ey - (y - py) * ex) / len;  // positive outside
        };
        return std::max({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
    };
}
Shape Union(std::vector<Shape> parts) {
    // Starts far outside, so a union of no parts draws nothing.
    return [=](double x, double y) {
        double d = 1e9;
        for (const Shape& s : parts) d = std::min(d, s(x, y));
        return d;
    };
}
Shape Cut(Shape s, Shape hole) {
    // Inside the result means inside `s` and outside `hole`, whose distance is negated for that.
    return [=](double x, double y) { return std::max(s(x, y), -hole(x, y)); };
}
Shape Mirror(Shape s) {
    return [=](double x, double y) { return s(1.0 - x, y); };
}

// White where the shape is, clear elsewhere.
Image Icon(const Shape& shape, int size) {
    Image img(size, size);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Sampled at pixel centres, with y flipped because row 0 is the top of the picture.
            const double x = (px + 0.5) / size, y = 1.0 - (py + 0.5) / size;
            // Distance times size is a distance in pixels, so alpha ramps over one pixel: 0.5 on
            // the edge, 1 from half a pixel inside, 0 from half a pixel outside.
            const double a = std::clamp(0.5 - shape(x, y) * size, 0.0, 1.0);
            img.Set(px, py, {1, 1, 1}, a);
        }
    }
    return img;
}

// A rounded plate in `plate` with the shape in white on it.
Image Plate(const Shape& shape, Rgb plate, int size) {
    Image img(size, size);
    // Both the plate's alpha and its rim come from this one distance, so the rim follows the
    // rounded corners.
    const Shape back = Box(0.5, 0.5, 0.46, 0.46, 0.12);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const double x = (px + 0.5) / size, y = 1.0 - (py + 0.5) / size;
            const double a = std::clamp(0.5 - back(x, y) * size, 0.0, 1.0);
            const double ink = std::clamp(0.5 - shape(x, y) * size, 0.0, 1.0);
            // A band from 0.008 to 0.032 inside the plate's edge: its middle lies 0.02 in and it
            // reaches 0.012 to each side.
            const double rim = std::clamp(0.5 - (std::abs(back(x, y) + 0.02) - 0.012) * size, 0.0, 1.0);
            // Ink mixes the plate colour toward white: a channel of 0.2 gives 0.6 at half ink and
            // 1 at full. The rim then darkens the result by up to 35 percent.
            Rgb c = {plate[0] + (1 - plate[0]) * ink, plate[1] + (1 - plate[1]) * ink, plate[2] + (1 - plate[2]) * ink};
            c = {c[0] * (1 - 0.35 * rim), c[1] * (1 - 0.35 * rim), c[2] * (1 - 0.35 * rim)};
            img.Set(px, py, c, a);
        }
    }
    return img;
}

// The headlamp: a rounded lens facing left, rays to the right (dipped or level).
Shape Headlamp(bool high) {
    // The box starts at x = 0.42, the disc's centre, so the cut leaves the left half; the upright
    // segment draws its flat side.
    std::vector<Shape> parts = {Cut(Disc(0.42, 0.5, 0.22), Box(0.75, 0.5, 0.33, 0.4)),
                                Segment(0.42, 0.29, 0.42, 0.71, 0.035)};
    // Only the right end of each ray drops, by 0.1, so dipped rays slope down away from the lens.
    const double drop = high ? 0.0 : 0.1;
    for (int i = 0; i < 4; ++i) {
        const double y = 0.32 + 0.12 * i;
        parts.push_back(Segment(0.55, y, 0.88, y - drop, 0.03));
    }
    return Union(parts);
}

Shape ArrowLeft() {
    // The shaft starts at x = 0.44, a little inside the head that ends at 0.46, so no seam shows
    // between them.
    return Union({Triangle(0.12, 0.5, 0.46, 0.2, 0.46, 0.8), Box(0.64, 0.5, 0.2, 0.1)});
}

Shape Hazard() {
    const Shape outer = Triangle(0.5, 0.9, 0.08, 0.14, 0.92, 0.14);
    const Shape inner = Triangle(0.5, 0.7, 0.28, 0.3, 0.72, 0.3);
    return Union({Outline(outer, 0.035), Outline(inner, 0.03)});
}

Shape Beacon() {
    // The cut is made on the disc alone, before the union: its box reaches up to y = 0.38 and
    // would remove the base plate as well.
    return Union({Cut(Disc(0.5, 0.38, 0.22), Box(0.5, 0.1, 0.4, 0.28)), Box(0.5, 0.17, 0.3, 0.06, 0.02),
                  Segment(0.5, 0.7, 0.5, 0.88, 0.035), Segment(0.25, 0.62, 0.14, 0.74, 0.035),
                  Segment(0.75, 0.62, 0.86, 0.74, 0.035)});
}

Shape Wiper() {
    // The blade's far end lies about 0.59 from the arc's centre, where the arc's stroke begins
    // (0.62 less 0.03), so the blade meets the swept line.
    return Union({Arc(0.5, 0.18, 0.62, 0.03, std::numbers::pi * 0.22, std::numbers::pi * 0.78), Segment(0.5, 0.2, 0.22, 0.7, 0.04),
                  Disc(0.5, 0.2, 0.07)});
}

// The vehicle seen from its side (or from behind for the flaps), the door filled in.
Shape Door(char which) {
    // The outline leaves the body hollow, so the solid panel added below is what tells the four
    // pictures apart. Any letter other than L, R or U gives the lower panel.
    const Shape body = Outline(Box(0.5, 0.5, 0.38, 0.3, 0.06), 0.03);
    switch (which) {
        case 'L': return Union({body, Box(0.3, 0.47, 0.1, 0.2)});
        case 'R': return Union({body, Box(0.7, 0.47, 0.1, 0.2)});
        case 'U': return Union({body, Box(0.5, 0.64, 0.3, 0.1)});
        default: return Union({body, Box(0.5, 0.36, 0.3, 0.1)});
    }
}

Shape Pin() {
    // The triangle's upper corners fall almost on the disc's edge at y = 0.5, so head and point
    // join without a step.
    return Cut(Union({Disc(0.5, 0.6, 0.24), Triangle(0.5, 0.08, 0.72, 0.5, 0.28, 0.5)}), Disc(0.5, 0.6, 0.1));
}

Shape Surround() {
    // The arc runs counter-clockwise from 108 to 414 degrees, which leaves a gap of 54 degrees at
    // the top; the arrowhead sits by its starting end.
    return Union({Arc(0.5, 0.5, 0.34, 0.035, std::numbers::pi * 0.6, std::numbers::pi * 2.3), Triangle(0.26, 0.84, 0.1, 0.66, 0.34, 0.62),
                  Box(0.5, 0.5, 0.08, 0.14, 0.03)});
}

// Letters on a plate: P, D and R from bars and half rings.
Shape LetterP() {
    // The half ring's ends are at y = 0.635 plus and minus 0.145, that is 0.78 and 0.49, the
    // heights of the two short bars. Moving one means moving the other.
    return Union({Segment(0.36, 0.22, 0.36, 0.78, 0.055), Arc(0.47, 0.635, 0.145, 0.055, -std::numbers::pi / 2, std::numbers::pi / 2),
                  Segment(0.36, 0.78, 0.47, 0.78, 0.055), Segment(0.36, 0.49, 0.47, 0.49, 0.055)});
}
Shape LetterD() {
    return Union({Segment(0.34, 0.22, 0.34, 0.78, 0.055), Arc(0.42, 0.5, 0.28, 0.055, -std::numbers::pi / 2, std::numbers::pi / 2),
                  Segment(0.34, 0.78, 0.42, 0.78, 0.055), Segment(0.34, 0.22, 0.42, 0.22, 0.055)});
}
// The leg starts at (0.47, 0.49), where the lower bar of the P meets its half ring.
Shape LetterR() { return Union({LetterP(), Segment(0.47, 0.49, 0.64, 0.22, 0.055)}); }

}  // namespace

Image SynthStrobeSheet(int frameSize) {
    // Frames of a four-segment light bar, read left to right, top row first: a wig-wag
    // (left pair, right pair, twice), then all, none, all, none.
    static const int kLit[kStrobeSheetRows * kStrobeSheetColumns] = {0b0011, 0b1100, 0b0011, 0b1100,
                                                                     0b1111, 0b0000, 0b1111, 0b0000};
    Image img(frameSize * kStrobeSheetColumns, frameSize * kStrobeSheetRows);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Frames count along a row and then down, the order in which kLit lists them.
            const int frame = (y / frameSize) * kStrobeSheetColumns + x / frameSize;
            const double u = (x % frameSize + 0.5) / frameSize, v = (y % frameSize + 0.5) / frameSize;
            const int segment = std::min(3, static_cast<int>(u * 4));
            // Bit 0 is the leftmost segment, so 0b0011 lights the left pair although its ones are
            // written on the right.
            const bool lit = (kLit[frame] >> segment) & 1;
            // Each lit segment is brightest at its middle, so the bar reads as four lamps.
            const double across = std::abs(std::fmod(u * 4, 1.0) - 0.5) * 2, up = std::abs(v - 0.5) * 2;
            // The 1.15 is clamped to 1, which gives a flat bright core. At a segment's side edge
            // it falls to 0.55 and in its corners to 0.15, so two lit neighbours still show a
            // darker line between them.
            const double g = lit ? std::clamp(1.15 - 0.6 * across * across - 0.4 * up * up, 0.0, 1.0) : 0.0;
            img.Set(x, y, {g, g, g});
        }
    }
    return img;
}

Image SynthNightSky(int width, int height) {
    // As the day sky's layout: zenith at the top row, horizon at the bottom, stars tiling round.
    Image img(width, height);
    // A fixed seed gives the same sky on each run. Adding or reordering draws below would move the
    // stars.
    worldmap::Rng rng(707);
    for (int y = 0; y < height; ++y) {
        // Runs from 0 at the top row to 1 at the bottom one, so the height must be at least 2.
        // Colour depends on the row alone, which is why the sky's base has no seam at the sides.
        const double t = static_cast<double>(y) / (height - 1);
        const Rgb base = {0.01 + 0.05 * std::pow(t, 3.0), 0.015 + 0.06 * std::pow(t, 2.5), 0.05 + 0.1 * std::pow(t, 2.0)};
        for (int x = 0; x < width; ++x) img.Set(x, y, base);
    }
    // One star to 700 pixels: 2048 by 512 gives 1497. They are written after the base colours,
    // which would otherwise cover them.
    for (int i = 0; i < width * height / 700; ++i) {
        // The factor 0.85 keeps stars out of the bottom rows, the brighter band at the horizon.
        const int x = static_cast<int>(rng.Uniform() * width), y = static_cast<int>(rng.Uniform() * height * 0.85);
        // Cubing makes faint stars common and bright ones rare: a draw of 0.5 gives 0.43, a draw
        // of 0.9 gives 0.82.
        const double b = 0.35 + 0.65 * std::pow(rng.Uniform(), 3.0);
        img.Set(x, y, {b, b, b * 0.95 + 0.05});
    }
    return img;
}

std::vector<NamedImage> SynthCabTextures() {
    constexpr int kIcon = 128;
    // The left and right indicator icons share one shape, so a change to the arrow reaches both. A
    // parking icon's full ring is an arc from 0 to 2 pi.
    return {
        {"strobo_sheet.png", SynthStrobeSheet(64)},
        {"sky_night.png", SynthNightSky(2048, 512)},
        {"icon_lampu.png", Icon(Headlamp(false), kIcon)},
        {"icon_lampu_jauh.png", Icon(Headlamp(true), kIcon)},
        {"icon_reting_kiri.png", Icon(ArrowLeft(), kIcon)},
        {"icon_reting_kanan.png", Icon(Mirror(ArrowLeft()), kIcon)},
        {"icon_hazard.png", Icon(Hazard(), kIcon)},
        {"icon_strobo.png", Icon(Beacon(), kIcon)},
        {"icon_wiper.png", Icon(Wiper(), kIcon)},
        {"icon_pintu_kiri.png", Icon(Door('L'), kIcon)},
        {"icon_pintu_kanan.png", Icon(Door('R'), kIcon)},
        {"icon_pintu_atas.png", Icon(Door('U'), kIcon)},
        {"icon_pintu_bawah.png", Icon(Door('D'), kIcon)},
        {"icon_gps.png", Icon(Pin(), kIcon)},
        {"icon_360.png", Icon(Surround(), kIcon)},
        {"icon_parkir.png", Icon(Union({LetterP(), Arc(0.5, 0.5, 0.44, 0.04, 0.0, 2 * std::numbers::pi)}), kIcon)},
        {"parkir_off.png", Plate(LetterP(), {0.2, 0.22, 0.26}, kIcon)},
        {"parkir_on.png", Plate(LetterP(), {0.8, 0.12, 0.1}, kIcon)},
        {"gigi_d.png", Plate(LetterD(), {0.13, 0.42, 0.72}, kIcon)},
        {"gigi_r.png", Plate(LetterR(), {0.85, 0.45, 0.08}, kIcon)},
    };
}

}  // namespace lintas::content
