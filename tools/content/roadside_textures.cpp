// The roadside picture recipes and their materials.
#include "content/roadside_textures.h"

#include <algorithm>
#include <cmath>

#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::FractalNoise;

Rgb Scale(Rgb a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
// Rounding down keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75.
double Fraction(double x) { return x - std::floor(x); }

Image SynthPlanks(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size * 8;  // eight boards
            // The whole part of v picks the board, so all pixels of one board share a tone, and
            // the grain then varies it.
            const double board = worldmap::LatticeValue(static_cast<int>(v), 0, 701);
            const double grain = FractalNoise(u * 24, v * 1.5, 702, 3, 24);
            Rgb c = Mix({0.36, 0.24, 0.14}, {0.58, 0.42, 0.26}, 0.5 * board + 0.5 * grain);
            // The dark seam between boards. At 128 pixels a board is 16 rows and just its first,
            // at 0.031, falls below 0.08.
            if (Fraction(v) < 0.08) c = Scale(c, 0.5);
            img.Set(x, y, c);
        }
    }
    return img;
}

Image SynthBamboo(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * 12, v = (y + 0.5) / size;  // twelve stalks
            const double across = Fraction(u);
            const int stalk = static_cast<int>(u);
            // Three joints to a stalk, shifted by a value of its own so that neighbours don't line
            // up. As three is whole, the joints still meet when the picture repeats vertically.
            const double node = Fraction(v * 3 + worldmap::LatticeValue(stalk, 0, 703));
            // The sine is 0 at a stalk's edges and 1 in its middle, which shades the flat picture
            // as if it were round.
            Rgb c = Mix({0.62, 0.52, 0.26}, {0.82, 0.72, 0.4}, std::sin(across * 3.14159265));
            if (node < 0.04) c = Scale(c, 0.6);
            // Set after the joint, so the dark gap between stalks wins where both fall on one
            // pixel.
            if (across < 0.06) c = {0.25, 0.2, 0.1};
            img.Set(x, y, c);
        }
    }
    return img;
}

// Light, creased plastic; its colour is the material's.
Image SynthTarp(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double crease = FractalNoise((x + 0.5) / size * 4, (y + 0.5) / size * 4, 705, 4, 4);
            // Stays near white and without hue, so that one picture can serve both the blue and
            // the orange tarpaulin.
            const double s = 0.8 + 0.3 * crease;
            img.Set(x, y, {s, s, s});
        }
    }
    return img;
}

// `text` centred on the picture in `ink`, as tall as `share` of it; nothing without a font.
void Letter(Image& img, const std::optional<LabelFont>& font, const std::string& text, double share, Rgb ink) {
    if (!font) return;
    const Image letters = font->Render(text, std::max(8, static_cast<int>(img.height * share)));
    // Shrinks text that is too wide but doesn't enlarge short text. On a 256 pixel sign the limit
    // is 230.4, so letters 300 wide are scaled by 0.768.
    const double fit = std::min(1.0, 0.9 * img.width / std::max(1, letters.width));
    // The width is already within 0.9 of the picture; capping the height as well keeps both
    // starting offsets from going negative.
    const int w = static_cast<int>(letters.width * fit), h = std::min(img.height, static_cast<int>(letters.height * fit));
    const int x0 = (img.width - w) / 2, y0 = (img.height - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Takes the nearest source pixel; the clamp guards against rounding in the division by
            // fit stepping past the last column or row.
            const auto px = letters.At(std::min(letters.width - 1, static_cast<int>(x / fit)),
                                       std::min(letters.height - 1, static_cast<int>(y / fit)));
            const double a = px[3] / 255.0;
            if (a <= 0) continue;
            // Blends with what is already painted, so the background must be finished before the
            // lettering, and soft letter edges fade into it.
            const auto under = img.At(x0 + x, y0 + y);
            const Rgb base{under[0] / 255.0, under[1] / 255.0, under[2] / 255.0};
            // White letters take the ink; their dark rim stays a rim.
            const Rgb drawn = px[0] > 128 ? ink : Rgb{0.08, 0.06, 0.05};
            img.Set(x0 + x, y0 + y, Mix(base, drawn, a));
        }
    }
}

Image SynthSign(Rgb board, Rgb border, const std::string& text, Rgb ink, const std::optional<LabelFont>& font) {
    // 256 by 48 is close to the shape of the stall's sign, 3.7 by 0.7 m, so the letters aren't
    // stretched.
    Image img(256, 48);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const bool edge = x < 5 || y < 5 || x >= img.width - 5 || y >= img.height - 5;
            const double n = FractalNoise(x / 32.0, y / 32.0, 707, 3);
            img.Set(x, y, Scale(edge ? border : board, 0.9 + 0.15 * n));
        }
    }
    Letter(img, font, text, 0.62, ink);
    return img;
}

// An advert: a bold field, a round emblem on the left, a stripe and a slogan.
Image SynthAdvert(Rgb field, Rgb emblem, Rgb stripe, const std::string& text, Rgb ink,
                  const std::optional<LabelFont>& font) {
    // Twice as wide as high, like the billboard's 8 by 4 m face.
    Image img(512, 256);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            const double u = (x + 0.5) / img.width, v = (y + 0.5) / img.height;
            Rgb c = Mix(field, Scale(field, 0.7), v);
            if (v > 0.78 && v < 0.9) c = stripe;
            // Doubling the horizontal distance makes up for the 2:1 picture, so the emblem is a
            // circle with a radius of 0.3 of the height. It ends at v = 0.72, clear of the stripe
            // that begins at 0.78.
            const double dx = (u - 0.14) * 2, dy = v - 0.42;
            if (dx * dx + dy * dy < 0.09) c = emblem;
            img.Set(x, y, c);
        }
    }
    Letter(img, font, text, 0.3, ink);
    return img;
}

// The default white leaves the picture's own colours as they are; another colour tints it.
nlohmann::json Textured(const std::string& texture, std::array<double, 4> color = {1, 1, 1, 1}) {
    return {{"shader", "Standard"}, {"colors", {{"_Color", color}}}, {"textures", {{"_MainTex", "textures/" + texture}}}};
}

}  // namespace

// The file names here are the ones RoadsideMaterials refers to, so a rename has to be made in
// both.
std::vector<NamedImage> SynthRoadsideTextures(const std::optional<LabelFont>& font) {
    return {
        {"papan.png", SynthPlanks(128)},
        {"bambu.png", SynthBamboo(128)},
        {"terpal.png", SynthTarp(64)},
        {"papan_warung0.png", SynthSign({0.96, 0.85, 0.2}, {0.75, 0.12, 0.1}, "WARUNG MAKAN", {0.75, 0.12, 0.1}, font)},
        {"papan_warung1.png", SynthSign({0.95, 0.95, 0.92}, {0.1, 0.35, 0.7}, "BAKSO  SOTO", {0.1, 0.35, 0.7}, font)},
        {"baliho0.png", SynthAdvert({0.78, 0.1, 0.1}, {0.45, 0.27, 0.12}, {0.98, 0.85, 0.2}, "KOPI TUBRUK", {1, 1, 1}, font)},
        {"baliho1.png", SynthAdvert({0.1, 0.55, 0.25}, {0.98, 0.8, 0.25}, {0.95, 0.95, 0.9}, "MIE GORENG", {0.98, 0.9, 0.3}, font)},
        {"baliho2.png", SynthAdvert({0.1, 0.3, 0.7}, {0.95, 0.95, 0.95}, {0.95, 0.55, 0.1}, "SELAMAT JALAN", {1, 1, 1}, font)},
    };
}

// The keys are the material names that the stall and billboard meshes use, with the variant number
// at the end. A further variant needs its picture, its material here and its entry among the
// models.
nlohmann::json RoadsideMaterials() {
    return {
        {"Papan", Textured("papan.png")},
        {"Bambu", Textured("bambu.png")},
        {"Terpal", Textured("terpal.png", {0.18, 0.38, 0.82, 1})},
        {"TerpalOranye", Textured("terpal.png", {0.95, 0.52, 0.14, 1})},
        {"PapanWarung0", Textured("papan_warung0.png")},
        {"PapanWarung1", Textured("papan_warung1.png")},
        {"Baliho0", Textured("baliho0.png")},
        {"Baliho1", Textured("baliho1.png")},
        {"Baliho2", Textured("baliho2.png")},
    };
}

}  // namespace lintas::content
