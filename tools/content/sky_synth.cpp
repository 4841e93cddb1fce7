// Sky recipes: a gradient from zenith to horizon, clouds of a cover and colour, and a glow
// low on one side where the sun is near the horizon.
#include "content/sky_synth.h"

#include <algorithm>
#include <cmath>

#include "worldmap/noise.h"

namespace lintas::content {

namespace {

struct SkyRecipe {
    const char* material;
    const char* file;
    Rgb zenith, horizon;
    Rgb cloud;
    double cover;     // 0 clear .. 1 overcast
    double softness;  // how gradually clouds fade into the sky
    Rgb glow;         // sun near the horizon; black for none
    uint64_t seed;
};

// Sky 2 is the existing "Sky" material (texture_synth.cpp's SynthSky).
const SkyRecipe kRecipes[] = {
    {"LangitCerah", "langit_cerah.png", {0.16, 0.4, 0.86}, {0.68, 0.82, 0.96}, {0.98, 0.98, 1.0}, 0.12, 0.3, {0, 0, 0}, 701},
    {"LangitBerawan", "langit_berawan.png", {0.3, 0.52, 0.85}, {0.8, 0.86, 0.92}, {0.95, 0.95, 0.96}, 0.55, 0.25, {0, 0, 0}, 703},
    {"LangitMendung", "langit_mendung.png", {0.45, 0.48, 0.52}, {0.7, 0.72, 0.74}, {0.58, 0.6, 0.63}, 0.9, 0.6, {0, 0, 0}, 704},
    {"LangitSenja", "langit_senja.png", {0.2, 0.22, 0.45}, {0.98, 0.55, 0.25}, {0.75, 0.42, 0.35}, 0.35, 0.3, {1.0, 0.45, 0.1}, 705},
    {"LangitFajar", "langit_fajar.png", {0.32, 0.45, 0.72}, {0.98, 0.78, 0.7}, {0.98, 0.82, 0.8}, 0.3, 0.35, {1.0, 0.75, 0.55}, 706},
    {"LangitKabut", "langit_kabut.png", {0.55, 0.62, 0.7}, {0.86, 0.84, 0.76}, {0.9, 0.88, 0.82}, 0.4, 0.8, {0.4, 0.35, 0.2}, 707},
};


Image SynthSkyPicture(const SkyRecipe& r, int width, int height) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        const double t = static_cast<double>(y) / (height - 1);  // 0 zenith .. 1 horizon
        const Rgb base = Mix(r.zenith, r.horizon, std::pow(t, 1.6));
        for (int x = 0; x < width; ++x) {
            const double around = static_cast<double>(x) / width;
            const double cloud = worldmap::FractalNoise(around * 8, t * 3, r.seed, 5, 8);
            const double edge = 1.0 - r.cover;
            const double c = std::clamp((cloud - edge * 0.8) / std::max(0.05, r.softness * 0.5), 0.0, 1.0);
            // The glow: strongest low in the sky, a quarter of the way round.
            const double side = std::cos((around - 0.25) * 6.283185307179586);
            const double glow = std::max(0.0, side) * std::pow(t, 4.0);
            Rgb colour = Mix(base, r.cloud, c * (1.0 - t * 0.4));
            colour = {colour[0] + r.glow[0] * glow * 0.6, colour[1] + r.glow[1] * glow * 0.6,
                      colour[2] + r.glow[2] * glow * 0.6};
            img.Set(x, y, colour);
        }
    }
    return img;
}

}  // namespace

const std::array<std::string, 7>& SkyMaterialNames() {
    static const std::array<std::string, 7> names = {"LangitCerah", "Sky", "LangitBerawan", "LangitMendung",
                                                     "LangitSenja", "LangitFajar", "LangitKabut"};
    return names;
}

std::vector<NamedImage> SynthSkies(int width, int height) {
    std::vector<NamedImage> out;
    for (const SkyRecipe& r : kRecipes) out.push_back({r.file, SynthSkyPicture(r, width, height)});
    return out;
}

nlohmann::json SkyMaterials() {
    nlohmann::json lib = nlohmann::json::object();
    for (const SkyRecipe& r : kRecipes) {
        lib[r.material] = {{"shader", "Skybox/Panoramic"},
                           {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}},
                           {"textures", {{"_MainTex", std::string("textures/") + r.file}}}};
    }
    return lib;
}

}  // namespace lintas::content
