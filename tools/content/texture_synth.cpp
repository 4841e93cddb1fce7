// The texture recipes.
#include "content/texture_synth.h"

#include "content/hud_icons.h"
#include "content/hud_pictures.h"
#include "content/sky_synth.h"

#include <algorithm>
#include <cmath>

#include "content/cab_textures.h"
#include "content/gauge_synth.h"
#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::FractalNoise;
using worldmap::Rng;

// Channels are multiplied without clamping, so a factor above 1 on a bright colour can go past 1.
Rgb Scale(Rgb a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

// Tileable noise over a square texture: `cells` lattice cells across.
double Tiled(int x, int y, int size, int cells, uint64_t seed, int octaves) {
    // Dividing by size, not size - 1, and passing the same cells count to the noise as its period
    // makes opposite edges meet. With size 256 and cells 64 a pixel is 0.25 cell: the last sits at
    // 63.75, and the next would be 64, which wraps to 0.
    const double u = static_cast<double>(x) / size * cells;
    const double v = static_cast<double>(y) / size * cells;
    return FractalNoise(u, v, seed, octaves, cells);
}

}  // namespace

// u runs across the whole road and v along it, so one image holds both lanes and exactly one
// period of the centre dash.
Image SynthAsphalt(int size) {
    Image img(size, size);
    const double edge = 0.06;      // shoulder line inset, fraction of the width
    const double line = 0.018;     // line width
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size;
            const double v = (y + 0.5) / size;
            const double grain = Tiled(x, y, size, 64, 101, 3);
            Rgb c = Scale({0.22, 0.22, 0.23}, 0.8 + 0.4 * grain);
            // Tyre tracks a touch darker in each lane.
            const double lane = std::fmod(u * 2, 1.0);
            // lane restarts at 0 in each half of the road, so the tracks centre on u = 0.15, 0.35,
            // 0.65 and 0.85, each 0.08 of the width across.
            if (std::abs(lane - 0.3) < 0.08 || std::abs(lane - 0.7) < 0.08) c = Scale(c, 0.92);
            // At size 256 the left line covers the pixel centres between 13.06 and 17.66, five
            // columns (13 to 17). A much smaller image could lose the line between two centres.
            const bool shoulder = std::abs(u - edge) < line / 2 || std::abs(u - (1 - edge)) < line / 2;
            const bool centre = std::abs(u - 0.5) < line / 2 && v < 0.5;  // dash half the period
            // The paint keeps a little of the asphalt colour, more where the grain is high, so the
            // lines look worn instead of flat.
            if (shoulder) c = Mix({0.92, 0.92, 0.9}, c, 0.15 * grain);
            if (centre) c = Mix({0.95, 0.85, 0.3}, c, 0.15 * grain);
            img.Set(x, y, c);
        }
    }
    return img;
}

Image SynthGround(const std::string& kind, int size) {
    Image img(size, size);
    struct Palette {
        Rgb low, high;
        int cells;
        uint64_t seed;
    };
    // An unknown kind gets the last palette without any error, which is also how "grass" finds its
    // colours. More cells mean finer grain: gravel at 128 pixels has 2 pixels to a cell.
    const Palette p = kind == "sand"     ? Palette{{0.76, 0.68, 0.5}, {0.88, 0.8, 0.62}, 32, 201}
                      : kind == "rock"   ? Palette{{0.35, 0.33, 0.31}, {0.58, 0.55, 0.5}, 16, 202}
                      : kind == "field"  ? Palette{{0.32, 0.5, 0.15}, {0.55, 0.68, 0.25}, 8, 203}
                      : kind == "gravel" ? Palette{{0.42, 0.4, 0.37}, {0.6, 0.57, 0.52}, 64, 204}
                                         : Palette{{0.18, 0.38, 0.12}, {0.35, 0.55, 0.2}, 24, 205};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double n = Tiled(x, y, size, p.cells, p.seed, 4);
            if (kind == "field") {
                // Rice field rows.
                n = 0.6 * n + 0.4 * (0.5 + 0.5 * std::sin(static_cast<double>(y) / size * 6.2831853 * 16));
            }
            img.Set(x, y, Mix(p.low, p.high, n));
        }
    }
    return img;
}

Image SynthWater(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double n = Tiled(x, y, size, 16, 301, 4);
            // The sixth power leaves only the peaks: 0.5 drops to about 0.016 while 0.9 keeps
            // about 0.53.
            const double glint = std::pow(Tiled(x, y, size, 32, 302, 2), 6.0);
            img.Set(x, y, Mix({0.05, 0.22, 0.35}, {0.12, 0.38, 0.5}, n * 0.8 + glint), 0.85);
        }
    }
    return img;
}

Image SynthFacade(int variant, int size) {
    Image img(size, size);
    const Rgb walls[] = {{0.88, 0.84, 0.74}, {0.78, 0.8, 0.82}, {0.85, 0.7, 0.55}, {0.7, 0.78, 0.7}};
    // variant must not be negative, or the index falls before the array. Variants past 3 reuse the
    // wall colours but still get their own seeds.
    const Rgb wall = walls[variant % 4];
    const int floors = 4;
    const int bays = 4 + variant % 2;
    Rng rng(400 + variant);
    std::vector<double> lit(static_cast<size_t>(floors * bays));
    for (double& l : lit) l = rng.Uniform();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The whole part of u is the bay and the fraction the place inside it. With 4 bays at
            // size 256, x = 100 gives 1.57: bay 1, 0.57 across, within the window's width.
            const double u = (x + 0.5) / size * bays;
            const double v = (y + 0.5) / size * floors;
            const double fu = u - std::floor(u), fv = v - std::floor(v);
            const double grime = Tiled(x, y, size, 8, 410 + variant, 3);
            Rgb c = Scale(wall, 0.85 + 0.2 * grime);
            const bool window = fu > 0.2 && fu < 0.8 && fv > 0.25 && fv < 0.75;
            if (window) {
                // One random value per window, stored floor by floor, so all pixels of a pane
                // agree on being lit. Pixel centres stay below bays and floors, which keeps the
                // index in range.
                const double l = lit[static_cast<size_t>(std::floor(v)) * bays + static_cast<size_t>(std::floor(u))];
                c = l > 0.8 ? Rgb{0.85, 0.8, 0.55} : Mix({0.12, 0.16, 0.22}, {0.3, 0.38, 0.45}, fv);
            } else if (fv < 0.08) {
                c = Scale(c, 0.75);  // floor slab
            }
            img.Set(x, y, c);
        }
    }
    return img;
}

Image SynthLivery(Rgb body, Rgb stripe, int size) {
    // v = 0 is the body's top row in the image; the stripe runs along the waist.
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double v = 1.0 - (y + 0.5) / size;  // up the body
            const double u = (x + 0.5) / size;        // along it
            // One full sine period along the body makes the stripe meet itself at both ends; its
            // centre moves between 0.30 and 0.46 of the height.
            const double sweep = 0.38 + 0.08 * std::sin(u * 3.14159265 * 2);
            Rgb c = body;
            if (std::abs(v - sweep) < 0.05) c = stripe;
            else if (std::abs(v - sweep - 0.09) < 0.015) c = Mix(stripe, {1, 1, 1}, 0.5);
            const double sheen = Tiled(x, y, size, 4, 501, 2);
            img.Set(x, y, Scale(c, 0.94 + 0.08 * sheen));
        }
    }
    return img;
}

Image SynthSky(int width, int height) {
    // Top row is the zenith, the bottom row the horizon; soft clouds tile around.
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        // height - 1 puts the last row exactly on the horizon colour; height must be at least 2,
        // or this divides zero by zero.
        const double t = static_cast<double>(y) / (height - 1);
        const Rgb base = Mix({0.25, 0.48, 0.85}, {0.78, 0.87, 0.95}, std::pow(t, 1.6));
        for (int x = 0; x < width; ++x) {
            const double u = static_cast<double>(x) / width * 8;
            // u spans 8 cells and the period is 8, so the clouds join left to right. Only 3 cells
            // are used downwards, so nothing repeats there.
            const double cloud = FractalNoise(u, t * 3, 601, 5, 8);
            // Noise up to 0.55 is clear sky and from 0.8 full cloud; 0.7 gives 0.6. The last
            // factor halves the cover at the horizon.
            const double cover = std::clamp((cloud - 0.55) * 4.0, 0.0, 1.0) * (1.0 - t * 0.5);
            img.Set(x, y, Mix(base, {0.97, 0.97, 0.98}, cover));
        }
    }
    return img;
}

Image SynthLampGlow(int size) {
    // Emission mask of lamp glass: bright core fading to the rim.
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
            // Brightness reaches 0 at the circle touching the image's sides; the clamp keeps the
            // corners black.
            const double g = std::clamp(1.0 - std::sqrt(dx * dx + dy * dy) * 2.0, 0.0, 1.0);
            img.Set(x, y, {g, g, g});
        }
    }
    return img;
}

Image SynthSteeringWheel(int size) {
    // The HUD's steering wheel: a dark rim, three spokes and a hub on a clear background, with
    // a light mark at the top so a turn shows. Edges are smoothed over one pixel.
    Image img(size, size);
    const double r = 0.5, rimIn = 0.38, hub = 0.11, spoke = 0.045;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size - 0.5, dy = 0.5 - (y + 0.5) / size;  // y up
            const double d = std::sqrt(dx * dx + dy * dy);
            const double px = 1.0 / size;
            // Turns a signed distance from an edge into alpha: 0.5 on the edge, 1 half a pixel
            // inside, 0 half a pixel outside.
            const auto cover = [&](double inside) { return std::clamp(inside / px + 0.5, 0.0, 1.0); };
            double a = std::min(cover(r - d), cover(d - rimIn));  // the rim
            const bool top = dy > 0 && std::abs(dx) < 0.05 && d > rimIn;
            // Spokes: left, right and down from the hub to the rim.
            const bool sideways = std::abs(dy) < spoke && d < rimIn + px;
            const bool down = dy < 0 && std::abs(dx) < spoke && d < rimIn + px;
            // The spokes run one pixel into the rim so its softened inner edge leaves no gap. Here
            // cover(r - d) only guards the outer edge.
            if (sideways || down || d < hub) a = std::max(a, cover(r - d));
            const double shade = top ? 0.85 : (d < hub ? 0.3 : 0.16);
            img.Set(x, y, {shade, shade, shade + 0.02}, a);
        }
    }
    return img;
}

std::vector<NamedImage> SynthCommonTextures() {
    std::vector<NamedImage> list = {
        {"asphalt.png", SynthAsphalt(256)},        {"grass.png", SynthGround("grass", 256)},
        {"sand.png", SynthGround("sand", 256)},    {"rock.png", SynthGround("rock", 256)},
        {"field.png", SynthGround("field", 256)},  {"gravel.png", SynthGround("gravel", 128)},
        {"water.png", SynthWater(256)},            {"sky.png", SynthSky(1024, 256)},
        {"lamp_glow.png", SynthLampGlow(64)},      {"setir.png", SynthSteeringWheel(256)},
        {"gauge_dial.png", SynthGaugeDial(256)},   {"gauge_needle.png", SynthGaugeNeedle(256)},
        {"teleport.png", SynthTeleportIcon(128)},
    };
    // The loop count matches the four wall colours in SynthFacade.
    for (int v = 0; v < 4; ++v) list.push_back({"facade" + std::to_string(v) + ".png", SynthFacade(v, 256)});
    // Moving hands over the pixel data instead of copying it.
    for (NamedImage& button : SynthStopButtons(128)) list.push_back(std::move(button));
    for (NamedImage& sky : SynthSkies(1024, 256)) list.push_back(std::move(sky));
    for (NamedImage& cab : SynthCabTextures()) list.push_back(std::move(cab));
    return list;
}

}  // namespace lintas::content
