// The stop buttons' and the tow button's pictures, drawn as signed shapes in a unit square (y up).
#include "content/hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace lintas::content {

namespace {

// Inside test of the picture's white shape at (x, y) in 0..1.
using Shape = std::function<bool(double, double)>;

bool Box(double x, double y, double x0, double y0, double x1, double y1) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
bool Disc(double x, double y, double cx, double cy, double r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }

// Near the segment a-b within half-width w.
bool Bar(double x, double y, double ax, double ay, double bx, double by, double w) {
    // The point is projected onto a-b, and t is clamped to 0..1 so that a stroke ends in a round
    // cap of radius w. The two ends must differ, since the squared length is the divisor. The
    // arrow shaft from (0.5, 0.82) to (0.5, 0.62) with w = 0.04 therefore reaches down to y =
    // 0.58.
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return Disc(x, y, ax + t * dx, ay + t * dy, w);
}

// Each pixel takes nine samples. Those inside the disc give the alpha, and the share of them
// inside `shape` mixes the badge colour towards white. With 6 samples in the disc and 3 of those
// in the shape, alpha is 6/9 and the colour is half white.
Image Badge(int size, Rgb colour, const Shape& shape) {
    Image img(size, size);
    constexpr int kSub = 3;  // supersampled edges
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double badge = 0, white = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Image rows run downwards while the shapes have y up, so row 0 maps to y near
                    // 1.
                    const double x = (px + (sx + 0.5) / kSub) / size, y = 1.0 - (py + (sy + 0.5) / kSub) / size;
                    // Samples off the disc are dropped before the shape is asked, so a shape can't
                    // paint beyond the badge.
                    if (!Disc(x, y, 0.5, 0.5, 0.48)) continue;
                    badge += 1;
                    if (shape(x, y)) white += 1;
                }
            }
            const double n = kSub * kSub;
            // The rim is decided once per pixel, from its centre: between radius 0.43 and the
            // disc's edge at 0.48 the colour drops to 75 %. White is added after that factor, so
            // it isn't darkened.
            const double rim = std::hypot((px + 0.5) / size - 0.5, (py + 0.5) / size - 0.5) > 0.43 ? 0.75 : 1.0;
            // White is divided by the samples in the disc, not by all nine, so pixels on the edge
            // fade through alpha alone. The test avoids 0 / 0 outside the disc.
            const double w = badge > 0 ? white / badge : 0;
            const Rgb c{colour[0] * rim * (1 - w) + w, colour[1] * rim * (1 - w) + w, colour[2] * rim * (1 - w) + w};
            img.Set(px, py, c, badge / n);
        }
    }
    return img;
}

bool Passenger(double x, double y) {
    // A box less a smaller box leaves a door frame 0.04 thick.
    const bool door = Box(x, y, 0.56, 0.2, 0.76, 0.8) && !Box(x, y, 0.6, 0.24, 0.72, 0.76);
    const bool head = Disc(x, y, 0.37, 0.7, 0.07);
    const bool body = Bar(x, y, 0.37, 0.6, 0.4, 0.42, 0.055);
    const bool legs = Bar(x, y, 0.4, 0.42, 0.3, 0.22, 0.04) || Bar(x, y, 0.4, 0.42, 0.5, 0.24, 0.04);
    const bool arms = Bar(x, y, 0.38, 0.56, 0.5, 0.48, 0.035) || Bar(x, y, 0.38, 0.56, 0.27, 0.45, 0.035);
    return door || head || body || legs || arms;
}

bool Cargo(double x, double y) {
    // The crate's inside is cut out except within 0.03 of its diagonal, which leaves a frame with
    // a brace across it.
    const bool crate = Box(x, y, 0.27, 0.2, 0.73, 0.52) && !(Box(x, y, 0.31, 0.24, 0.69, 0.48) && !Bar(x, y, 0.31, 0.24, 0.69, 0.48, 0.03));
    // The strokes of the head meet at (0.5, 0.58) and reach down to 0.545, just clear of the
    // crate's top at 0.52.
    const bool arrow = Bar(x, y, 0.5, 0.82, 0.5, 0.62, 0.04) || Bar(x, y, 0.5, 0.58, 0.4, 0.68, 0.035) ||
                       Bar(x, y, 0.5, 0.58, 0.6, 0.68, 0.035);
    return crate || arrow;
}

bool Ramp(double x, double y) {
    const bool hull = Box(x, y, 0.18, 0.3, 0.52, 0.42);
    const bool ramp = Bar(x, y, 0.53, 0.4, 0.8, 0.3, 0.03);
    const bool quay = Box(x, y, 0.72, 0.2, 0.84, 0.3);
    const bool arrow = Bar(x, y, 0.62, 0.72, 0.72, 0.52, 0.03) || Bar(x, y, 0.72, 0.52, 0.62, 0.56, 0.03) ||
                       Bar(x, y, 0.72, 0.52, 0.75, 0.62, 0.03);
    return hull || ramp || quay || arrow;
}

bool Ferry(double x, double y) {
    // The sides lean inwards going down: the hull spans 0.2 to 0.8 at y = 0.48 and 0.272 to 0.728
    // at y = 0.36.
    const bool hull = y >= 0.36 && y <= 0.48 && x >= 0.2 + (0.48 - y) * 0.6 && x <= 0.8 - (0.48 - y) * 0.6;
    const bool deck = Box(x, y, 0.34, 0.48, 0.62, 0.6);
    const bool funnel = Box(x, y, 0.52, 0.6, 0.58, 0.7);
    // Crests rise to 0.285, and the 0.02 half-width takes the band to 0.305, below the hull's
    // bottom at 0.36.
    const double wave = 0.26 + 0.025 * std::sin(x * 40.0);
    const bool waves = std::abs(y - wave) < 0.02 && x > 0.18 && x < 0.82;
    return hull || deck || funnel || waves;
}

// A bus set back on its wheels, under the arrow that turned it over.
bool TowBack(double x, double y) {
    const bool body = Box(x, y, 0.24, 0.3, 0.76, 0.5) && !Box(x, y, 0.3, 0.4, 0.7, 0.46);
    const bool wheels = Disc(x, y, 0.34, 0.28, 0.06) || Disc(x, y, 0.66, 0.28, 0.06);
    const double r = std::hypot(x - 0.5, y - 0.5);
    // A ring of radius 0.3 about the picture's centre, kept only above y = 0.6 and left of x =
    // 0.76, where the arrow head takes over.
    const bool arc = std::abs(r - 0.3) < 0.035 && y > 0.6 && x < 0.76;
    const bool head = Bar(x, y, 0.78, 0.58, 0.66, 0.66, 0.035) || Bar(x, y, 0.78, 0.58, 0.8, 0.72, 0.035);
    return body || wheels || arc || head;
}

}  // namespace

std::vector<NamedImage> SynthStopButtons(int size) {
    return {{"tombol_penumpang.png", Badge(size, {0.1, 0.45, 0.85}, Passenger)},
            {"tombol_barang.png", Badge(size, {0.9, 0.5, 0.1}, Cargo)},
            {"tombol_pintu_kapal.png", Badge(size, {0.15, 0.6, 0.55}, Ramp)},
            {"tombol_kapal.png", Badge(size, {0.1, 0.35, 0.6}, Ferry)},
            {"tombol_derek.png", Badge(size, {0.8, 0.2, 0.15}, TowBack)}};
}

}  // namespace lintas::content
