// The landscape's texture recipes and their materials.
#include "content/landscape_textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::FractalNoise;
using worldmap::LatticeValue;

constexpr double kSawahTextureMetres = 128.0;
constexpr double kTambakTextureMetres = 192.0;


double Tiled(double u, double v, int cells, uint64_t seed, int octaves) {
    return FractalNoise(u * cells, v * cells, seed, octaves, cells);
}

double Fraction(double x) { return x - std::floor(x); }
double Distance2(double a, double b) { return std::sqrt(a * a + b * b); }

// A coconut frond: narrow leaflets slanting towards the tip on both sides of a pale rib.
Image SynthPalmFrond(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = 1 - (y + 0.5) / height;
            const double side = std::abs(u - 0.5) * 2;  // 0 at the rib, 1 at the edge
            const double reach = std::pow(std::sin(std::numbers::pi * std::min(1.0, v * 1.05)), 0.6) * (1.0 - 0.35 * v);
            const bool leaflet = side < reach && Fraction(v * 26 - side * 2.2) < 0.62;
            const bool rib = side < 0.05 && v < 0.97;
            const double n = Tiled(u, v, 8, 611, 3);
            Rgb c = Mix({0.16, 0.36, 0.1}, {0.36, 0.56, 0.16}, n * 0.7 + side * 0.3);
            c = Mix(c, {0.62, 0.6, 0.25}, std::max(0.0, v - 0.8) * 2.0);  // drying tips
            if (rib) c = {0.6, 0.6, 0.3};
            img.Set(x, y, c, rib || leaflet ? 1.0 : 0.0);
        }
    }
    return img;
}

// A banana leaf: one wide blade, torn into strips here and there, with a light midrib.
Image SynthBananaLeaf(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = 1 - (y + 0.5) / height;
            const double side = std::abs(u - 0.5) * 2;
            const double reach = std::pow(std::sin(std::numbers::pi * v), 0.35);
            const int band = static_cast<int>(v * 34);
            const bool torn = LatticeValue(band, u < 0.5 ? 0 : 1, 621) < 0.3 && Fraction(v * 34) < 0.28 && side > 0.12;
            const double veins = 0.5 + 0.5 * std::sin((v * 60 + side * 8) * std::numbers::pi);
            const double n = Tiled(u, v, 4, 622, 3);
            Rgb c = Mix({0.25, 0.5, 0.1}, {0.45, 0.68, 0.2}, 0.6 * n + 0.15 * veins);
            if (side < 0.06) c = {0.7, 0.74, 0.42};
            img.Set(x, y, c, side < reach && !torn ? 1.0 : 0.0);
        }
    }
    return img;
}

// Dense foliage for rounded crowns: clumps of light and shade over a dark green.
Image SynthCanopy(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double clumps = Tiled(u, v, 8, 631, 3);
            const double leaves = Tiled(u, v, 48, 632, 2);
            const double t = std::clamp(0.75 * clumps + 0.55 * leaves - 0.2, 0.0, 1.0);
            img.Set(x, y, Mix({0.06, 0.2, 0.05}, {0.3, 0.52, 0.14}, t));
        }
    }
    return img;
}

// A palm stem: grey-brown with the rings the fallen fronds leave.
Image SynthPalmTrunk(int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = (x + 0.5) / width, v = (y + 0.5) / height;
            const double ring = Fraction(v * 12);
            const double n = Tiled(u, v, 8, 641, 3);
            Rgb c = Mix({0.36, 0.32, 0.26}, {0.55, 0.5, 0.42}, n);
            if (ring < 0.12) c = Mix(c, {0.22, 0.19, 0.15}, 0.7);
            img.Set(x, y, c);
        }
    }
    return img;
}

// Tree bark: dark brown, streaked along the trunk.
Image SynthBark(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double streak = FractalNoise(u * 16, v * 2, 651, 3, 16);
            img.Set(x, y, Mix({0.18, 0.13, 0.09}, {0.4, 0.31, 0.21}, streak));
        }
    }
    return img;
}

// A stretch of paddies seen from the road: plots of a few sizes, each at its own stage
// (flooded and just planted, young green, ripening yellow-green), behind low earth dikes.
// The image covers kSawahTextureMetres, so plots come out 12 to 20 m across.
Image SynthSawah(int size) {
    Image img(size, size);
    constexpr int kPlots = 8;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * kPlots, v = (y + 0.5) / size * kPlots;
            // Plot rows of their own heights; each row splits into plots of its own widths.
            const int row = static_cast<int>(v);
            const double shift = LatticeValue(row, 0, 661) * 0.8;
            const double us = u + shift;
            const int column = static_cast<int>(std::floor(us)) % kPlots;
            const double fu = Fraction(us), fv = Fraction(v);
            const double dike = std::min({fu, 1 - fu, fv, 1 - fv}) * (kSawahTextureMetres / kPlots);  // metres to the edge
            const double stage = LatticeValue(column, row, 662);
            const double n = Tiled(u / kPlots, v / kPlots, 32, 663, 3);
            const double rows = 0.5 + 0.5 * std::sin((fu * 40 + n) * std::numbers::pi);  // planted rows
            Rgb c;
            if (stage < 0.3) {
                // Flooded: the sky in the water, seedlings in rows.
                c = Mix({0.42, 0.52, 0.58}, {0.62, 0.7, 0.74}, n);
                if (rows > 0.9) c = Mix(c, {0.35, 0.55, 0.2}, 0.35);
            } else if (stage < 0.8) {
                c = Mix({0.22, 0.5, 0.12}, {0.4, 0.66, 0.2}, 0.5 * n + 0.3 * rows);
            } else {
                c = Mix({0.5, 0.58, 0.2}, {0.68, 0.66, 0.3}, 0.6 * n + 0.2 * rows);
            }
            if (dike < 0.45) c = Mix({0.4, 0.36, 0.24}, {0.34, 0.46, 0.2}, n);  // the dike's path and grass
            img.Set(x, y, c);
        }
    }
    return img;
}

// Terraced paddies on a hillside: v counts the steps up the slope (one step per image
// quarter), u runs along the contour. Each step is a flat green plot ending in the dark face
// of the next step's wall under a grassy lip.
Image SynthTerrace(int size) {
    Image img(size, size);
    constexpr int kSteps = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = 1 - (y + 0.5) / size;
            const double n = Tiled(u, v, 8, 671, 3);
            const double wave = 0.04 * std::sin(u * 2 * std::numbers::pi * 2 + n);  // contours are not ruled lines
            const double step = Fraction((v + wave) * kSteps);
            const int which = static_cast<int>((v + wave) * kSteps + 8) % kSteps;
            const bool flooded = LatticeValue(which, static_cast<int>(u * 3), 672) < 0.3;
            Rgb c = flooded ? Mix({0.4, 0.5, 0.52}, {0.55, 0.64, 0.66}, n)
                            : Mix({0.25, 0.52, 0.12}, {0.45, 0.68, 0.22}, n);
            if (step > 0.84) c = Mix({0.28, 0.22, 0.14}, {0.36, 0.3, 0.2}, n);  // the wall
            else if (step > 0.76) c = Mix({0.3, 0.42, 0.16}, {0.42, 0.5, 0.2}, n);  // the lip
            img.Set(x, y, c);
        }
    }
    return img;
}

// Fish ponds (tambak) on the north shore: big rectangular ponds of murky green-brown water
// that mirrors the sky, between broad earth dikes with a path worn along them, and here and
// there a paddle-wheel aerator churning white foam. The image covers kTambakTextureMetres.
Image SynthTambak(int size) {
    Image img(size, size);
    constexpr int kPonds = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * kPonds, v = (y + 0.5) / size * kPonds;
            const int row = static_cast<int>(v);
            const double us = u + LatticeValue(row, 0, 681) * 0.6;
            const int column = static_cast<int>(std::floor(us)) % kPonds;
            const double fu = Fraction(us), fv = Fraction(v);
            const double dike = std::min({fu, 1 - fu, fv, 1 - fv}) * (kTambakTextureMetres / kPonds);
            const double n = Tiled(u / kPonds, v / kPonds, 16, 682, 4);
            const double murk = LatticeValue(column, row, 683);
            Rgb c = Mix(Mix({0.36, 0.42, 0.3}, {0.42, 0.5, 0.46}, murk), {0.6, 0.66, 0.68}, 0.5 * n);  // water and sky
            const double wheel = Distance2(fu - 0.3 - 0.4 * murk, fv - 0.5) * (kTambakTextureMetres / kPonds);
            if (murk > 0.5 && wheel < 2.2) c = Mix(c, {0.88, 0.9, 0.88}, 0.8 * (1 - wheel / 2.2));  // aerator foam
            if (dike < 2.4) c = Mix({0.46, 0.4, 0.3}, {0.52, 0.5, 0.34}, n);  // the dike's bare earth
            if (dike < 0.6) c = Mix({0.32, 0.46, 0.2}, {0.4, 0.52, 0.24}, n);  // grass on its edge
            img.Set(x, y, c);
        }
    }
    return img;
}

// Mangrove swamp seen from beside it: a dark, dense green of low crowns over grey mud, with
// tidal pools showing through where the crowns part.
Image SynthMangroveGround(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            const double crowns = Tiled(u, v, 16, 691, 4);
            const double pools = Tiled(u, v, 4, 692, 3);
            Rgb c = Mix({0.1, 0.22, 0.08}, {0.22, 0.38, 0.14}, crowns);
            if (crowns < 0.4) c = Mix({0.32, 0.3, 0.26}, c, crowns / 0.4);  // mud between the roots
            if (pools > 0.66 && crowns < 0.45) c = Mix(c, {0.42, 0.48, 0.46}, 0.7);  // standing water
            img.Set(x, y, c);
        }
    }
    return img;
}

nlohmann::json Textured(const std::string& texture, std::array<double, 4> color = {1, 1, 1, 1}) {
    return {{"shader", "Standard"}, {"colors", {{"_Color", color}}}, {"textures", {{"_MainTex", "textures/" + texture}}}};
}

nlohmann::json Plain(std::array<double, 4> color) { return {{"shader", "Standard"}, {"colors", {{"_Color", color}}}}; }

nlohmann::json Scaled(nlohmann::json m, double uvScale, double gloss) {
    m["vectors"] = {{"_MainTex_ST", {uvScale, uvScale, 0.0, 0.0}}};
    m["floats"] = {{"_Glossiness", gloss}};
    return m;
}

nlohmann::json CutOut(const std::string& texture) {
    nlohmann::json m = Textured(texture);
    m["floats"] = {{"_Cutoff", 0.5}};
    return m;
}

}  // namespace

std::vector<NamedImage> SynthLandscapeTextures() {
    return {
        {"palm_frond.png", SynthPalmFrond(128, 256)},
        {"banana_leaf.png", SynthBananaLeaf(128, 256)},
        {"canopy.png", SynthCanopy(128)},
        {"palm_trunk.png", SynthPalmTrunk(64, 128)},
        {"bark.png", SynthBark(64)},
        {"sawah.png", SynthSawah(512)},
        {"terasering.png", SynthTerrace(256)},
        {"tambak.png", SynthTambak(512)},
        {"bakau.png", SynthMangroveGround(256)},
    };
}

nlohmann::json LandscapeMaterials() {
    return {
        {"DaunKelapa", CutOut("palm_frond.png")},
        {"DaunPisang", CutOut("banana_leaf.png")},
        {"BatangKelapa", Textured("palm_trunk.png")},
        {"KulitKayu", Textured("bark.png")},
        {"BatangPisang", Plain({0.42, 0.5, 0.22, 1})},
        // The ground's uvs count 8 m each: the paddies' picture spans kSawahTextureMetres.
        {"Sawah", Scaled(Textured("sawah.png"), 8.0 / kSawahTextureMetres, 0.35)},
        {"Terasering", Scaled(Textured("terasering.png"), 1.0, 0.2)},
        {"Tambak", Scaled(Textured("tambak.png"), 8.0 / kTambakTextureMetres, 0.55)},
        {"Bakau", Scaled(Textured("bakau.png"), 8.0 / 48.0, 0.1)},
        {"DaunBakau", Textured("canopy.png", {0.5, 0.66, 0.45, 1})},
        {"Hutan", Textured("canopy.png", {0.75, 0.85, 0.7, 1})},
        // Three greens, so neighbouring crowns differ.
        {"Rimbun0", Textured("canopy.png")},
        {"Rimbun1", Textured("canopy.png", {0.8, 0.95, 0.7, 1})},
        {"Rimbun2", Textured("canopy.png", {1.0, 0.92, 0.62, 1})},
    };
}

}  // namespace lintas::content
