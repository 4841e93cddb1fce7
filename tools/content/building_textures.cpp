// The building picture recipes and their materials.
#include "content/building_textures.h"

#include <algorithm>
#include <cmath>

#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::FractalNoise;

Rgb Scale(Rgb a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }
// Rounds down rather than towards zero, so a negative input also lands in [0, 1): -0.25 gives
// 0.75.
double Fraction(double x) { return x - std::floor(x); }
// The upper bound is left out, so ranges that share an edge never both claim a pixel.
bool Within(double v, double lo, double hi) { return v >= lo && v < hi; }

// v = 0, the wall's foot, is the picture's bottom row.
Image SynthHouseWall(Rgb plaster, int variant, int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres. Rows count downwards, hence the 1 - …: with 256 rows, y =
            // 255 gives v of about 0.002.
            const double u = (x + 0.5) / size, v = 1 - (y + 0.5) / size;  // 8 m across, 4 m up
            const double grime = FractalNoise(u * 8, v * 8, 681 + static_cast<uint64_t>(variant), 3, 8);
            Rgb c = Scale(plaster, 0.88 + 0.14 * grime - 0.1 * std::max(0.0, 0.2 - v));
            const bool door = Within(u, 0.43, 0.57) && v < 0.6;
            const bool window = (Within(u, 0.1, 0.3) || Within(u, 0.7, 0.9)) && Within(v, 0.28, 0.6);
            // The frame is 0.015 wider than each opening, 12 cm on the wall. Under the windows it
            // starts at v = 0.25, but round the door that limit is waived so the posts reach the
            // ground.
            const bool frame = (Within(u, 0.085, 0.315) || Within(u, 0.685, 0.915) || Within(u, 0.415, 0.585)) &&
                               v < 0.64 && (v > 0.25 || Within(u, 0.415, 0.585));
            // Eighty cycles over 8 m make slots 5 cm wide, 10 cm apart.
            const bool vents = (Within(u, 0.1, 0.3) || Within(u, 0.7, 0.9)) && Within(v, 0.68, 0.76) &&
                               Fraction(u * 80) < 0.5;
            // Later layers overwrite earlier ones. The frame fills its whole opening, so door and
            // window must follow it or they would vanish; the plinth comes last and also covers
            // the door's foot.
            if (frame) c = {0.42, 0.27, 0.15};
            if (door) c = Mix({0.36, 0.22, 0.12}, {0.46, 0.3, 0.17}, Fraction(u * 30) < 0.5 ? grime : 0.3);
            if (window) c = Fraction(u * 50) < 0.12 ? Rgb{0.2, 0.2, 0.22} : Mix({0.1, 0.12, 0.14}, {0.28, 0.32, 0.36}, v);
            if (vents) c = Scale(c, 0.55);
            if (v < 0.08) c = Mix({0.3, 0.3, 0.3}, {0.42, 0.41, 0.4}, grime);  // the plinth
            img.Set(x, y, c);
        }
    }
    return img;
}

// Clay tiles in rows along the eaves: each row's lower lip darker, tiles a touch uneven.
Image SynthRoofTiles(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size * 6, v = (y + 0.5) / size * 8;  // 6 tiles across, 8 rows
            // Odd rows shift by half a tile. The row count is even, so the stagger carries on
            // where the picture repeats up the roof.
            const double row = Fraction(v), column = Fraction(u + (static_cast<int>(v) % 2) * 0.5);
            // Takes the same half-tile shift as the column, so a tile keeps one tint across its
            // width: at u = 2.7, v = 1.3 the column is 0.2 and the tile number 3.
            const double tint = worldmap::LatticeValue(static_cast<int>(u + (static_cast<int>(v) % 2) * 0.5), static_cast<int>(v), 691);
            Rgb c = Mix({0.6, 0.24, 0.13}, {0.75, 0.36, 0.2}, tint);
            c = Scale(c, 0.75 + 0.35 * std::sin(column * 3.14159265));  // the tile's curve
            if (row < 0.12) c = Scale(c, 0.55);
            img.Set(x, y, c);
        }
    }
    return img;
}

// Corrugated zinc: ridges along the slope, a little rust.
Image SynthZinc(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = (y + 0.5) / size;
            // A whole number of ridges, 24, lets the wave meet itself where the picture repeats
            // sideways.
            const double ridge = 0.5 + 0.5 * std::sin(u * 2 * 3.14159265 * 24);
            // Cubing keeps the rust to the noise's peaks: 0.5 falls to 0.125, while 0.9 still
            // gives 0.73.
            const double rust = std::pow(FractalNoise(u * 6, v * 6, 695, 4, 6), 3.0);
            img.Set(x, y, Mix(Scale({0.66, 0.69, 0.72}, 0.8 + 0.25 * ridge), {0.5, 0.3, 0.18}, rust));
        }
    }
    return img;
}

// A mosque's wall: white plaster, tall arched windows with green frames, a band under the roof.
Image SynthMosqueWall(int size) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5) / size, v = 1 - (y + 0.5) / size;  // 7 m across, 5.5 m up
            const double grime = FractalNoise(u * 8, v * 8, 697, 3, 8);
            Rgb c = Scale({0.94, 0.93, 0.88}, 0.9 + 0.1 * grime);
            const double du = Fraction(u * 2) - 0.5;  // two windows a picture
            // The arch is half an ellipse: 0.82 at the window's middle, about 0.807 at du = 0.1
            // and 0.72 at its edge. The max keeps the root real beyond du = 0.2, where the wider
            // frame still needs a top.
            const double top = 0.72 + 0.1 * std::sqrt(std::max(0.0, 1 - (du / 0.2) * (du / 0.2)));
            const bool window = std::abs(du) < 0.2 && v > 0.2 && v < top;
            const bool frame = std::abs(du) < 0.24 && v > 0.17 && v < top + 0.04;
            // Frame before glass, so only a rim of it stays green. The band and plinth below touch
            // neither, as the frame spans v from 0.17 to 0.86 at most.
            if (frame) c = {0.1, 0.45, 0.3};
            if (window) c = Mix({0.12, 0.16, 0.2}, {0.3, 0.38, 0.42}, v);
            if (v > 0.9) c = {0.1, 0.45, 0.3};
            if (v < 0.06) c = {0.5, 0.5, 0.48};
            img.Set(x, y, c);
        }
    }
    return img;
}

// The file name must be one that SynthBuildingTextures puts out.
nlohmann::json Textured(const std::string& texture, std::array<double, 4> color = {1, 1, 1, 1}) {
    return {{"shader", "Standard"}, {"colors", {{"_Color", color}}}, {"textures", {{"_MainTex", "textures/" + texture}}}};
}

nlohmann::json Glossy(std::array<double, 4> color, double gloss) {
    return {{"shader", "Standard"}, {"colors", {{"_Color", color}}}, {"floats", {{"_Glossiness", gloss}}}};
}

// White, mint, pale yellow, sky blue and salmon plaster.
constexpr std::array<Rgb, 5> kPlaster{{{0.93, 0.91, 0.86}, {0.72, 0.86, 0.74}, {0.94, 0.86, 0.6}, {0.7, 0.82, 0.9}, {0.92, 0.72, 0.62}}};

}  // namespace

std::vector<NamedImage> SynthBuildingTextures() {
    std::vector<NamedImage> out;
    // One picture per plaster colour, numbered like the "Rumah" materials. StyleOf draws wall
    // numbers below kHouseWalls, so that constant must not exceed the number of colours here.
    for (size_t i = 0; i < kPlaster.size(); ++i) {
        out.push_back({"rumah" + std::to_string(i) + ".png", SynthHouseWall(kPlaster[i], static_cast<int>(i), 256)});
    }
    // A roof picture covers 2 m and a house wall's 8 m, so 128 pixels here are still twice as fine
    // as 256 there.
    out.push_back({"genteng.png", SynthRoofTiles(128)});
    out.push_back({"seng.png", SynthZinc(128)});
    out.push_back({"masjid.png", SynthMosqueWall(256)});
    return out;
}

// The keys are the material names that the meshes in building_styles.cpp ask for, so renaming one
// means changing both places. Old clay shares the new clay's picture and differs only in its
// colour.
nlohmann::json BuildingMaterials() {
    nlohmann::json m = {
        {"Genteng", Textured("genteng.png")},
        {"GentengTua", Textured("genteng.png", {0.62, 0.5, 0.45, 1})},
        {"Seng", Textured("seng.png")},
        {"MasjidDinding", Textured("masjid.png")},
        {"KubahHijau", Glossy({0.08, 0.5, 0.32, 1}, 0.6)},
        {"KubahEmas", Glossy({0.88, 0.68, 0.22, 1}, 0.7)},
        {"Bata", Glossy({0.6, 0.3, 0.2, 1}, 0.05)},
    };
    for (size_t i = 0; i < kPlaster.size(); ++i) m["Rumah" + std::to_string(i)] = Textured("rumah" + std::to_string(i) + ".png");
    return m;
}

}  // namespace lintas::content
