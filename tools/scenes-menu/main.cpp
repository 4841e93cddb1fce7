// menugen: writes the menu scene into the content folder from the menu's layout description,
// the map of Java and the garage list with its vehicle models (made by the world generator
// into the same folder), with the map's and the garage's meshes and materials, the garage's
// display models and a copy of the settings file.
// Usage: lintas_menugen --assets DIR --out DIR [--stamp FILE]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/json_file.h"
#include "house_ads.h"
#include "menu_garage.h"
#include "menu_layout.h"
#include "menu_map.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool ReadJson(const fs::path& file, json& out) {
    std::optional<json> read = lintas::content::ReadJsonFile(file, "menugen");
    if (read) out = std::move(*read);
    return read.has_value();
}

bool WriteJson(const json& j, const fs::path& file) {
    return lintas::content::WriteJsonFile(j, file, "menugen");
}

bool WriteMapAssets(const lintas::menugen::MenuMap& map, const fs::path& out) {
    using namespace lintas::menugen;
    fs::create_directories(out / "menu");
    bool ok = lintas::content::WriteMesh(map.relief, out / kReliefMesh) &&
              lintas::content::WriteMesh(map.sea, out / kSeaMesh) &&
              lintas::content::WriteMesh(map.city, out / kCityMesh);
    const json materials = MenuMaterials();
    for (const auto& [name, material] : materials.items())
        ok = WriteJson(material, out / name) && ok;
    return ok;
}

bool WriteGarageAssets(const lintas::menugen::GarageContent& garage, const fs::path& out) {
    using namespace lintas::menugen;
    bool ok = lintas::content::WriteMesh(garage.floor, out / kFloorMesh) &&
              lintas::content::WriteMesh(garage.turntable, out / kTurntableMesh);
    const json materials = GarageMaterials();
    for (const auto& [name, material] : materials.items())
        ok = WriteJson(material, out / name) && ok;
    for (const auto& [name, prefab] : garage.prefabs)
        ok = WriteJson(prefab, out / "scenes" / (name + ".prefab.json")) && ok;
    return ok;
}

// The house ads for every identifier of the settings file.
bool WriteHouseAds(const fs::path& assets, const fs::path& out) {
    json settings;
    if (!ReadJson(assets / "settings.json", settings)) return false;
    const lintas::menugen::HouseAds ads = lintas::menugen::BuildHouseAds(
        settings.value("ads", json::object()),
        lintas::content::LabelFont::Load(lintas::content::LabelFont::kDefaultFont));
    fs::create_directories(out / "ads");
    bool ok = WriteJson(ads.inventory, out / "ads" / "house_ads.json");
    for (const auto& [file, picture] : ads.pictures)
        ok = lintas::content::WritePng(picture, out / file) && ok;
    return ok;
}

bool Generate(const fs::path& assets, const fs::path& out) {
    json description, garageList;
    if (!ReadJson(assets / "scenes" / "Menu.layout.json", description) ||
        !ReadJson(out / "garage.json", garageList))
        return false;
    const lintas::menugen::GarageContent garage = lintas::menugen::BuildGarage(
        garageList, [&](const std::string& prefab) -> std::optional<json> {
            json model;
            if (!ReadJson(out / "scenes" / (prefab + ".prefab.json"), model)) return std::nullopt;
            return model;
        });
    if (!garage.error.empty()) {
        std::fprintf(stderr, "menugen: garage: %s\n", garage.error.c_str());
        return false;
    }
    if (description.contains("controller") && description["controller"].contains("fields"))
        description["controller"]["fields"].update(garage.controllerFields);
    const lintas::worldmap::MapLoadResult loaded =
        lintas::worldmap::LoadWorldMap(assets / "map.json");
    if (!loaded.map) {
        std::fprintf(stderr, "menugen: map.json refused: %s\n", loaded.error.c_str());
        return false;
    }
    lintas::menugen::LayoutResult layout = lintas::menugen::BuildMenuLayout(description);
    if (!layout.error.empty()) {
        std::fprintf(stderr, "menugen: Menu.layout.json: %s\n", layout.error.c_str());
        return false;
    }
    const json& pick = description.at("map").at("pick");
    const lintas::menugen::MenuMap map = lintas::menugen::BuildMenuMap(
        *loaded.map, {pick.at("target"), pick.at("component"), pick.at("method")});
    layout.objects.push_back(map.root);
    layout.objects.push_back(garage.stage);

    fs::create_directories(out / "scenes");
    std::error_code copyError;
    fs::copy_file(assets / "settings.json", out / "settings.json",
                  fs::copy_options::overwrite_existing, copyError);
    if (copyError)
        std::fprintf(stderr, "menugen: settings.json not copied: %s\n",
                     copyError.message().c_str());
    return WriteMapAssets(map, out) && WriteGarageAssets(garage, out) &&
           WriteHouseAds(assets, out) &&
           WriteJson({{"format", 1}, {"objects", layout.objects}},
                     out / "scenes" / "Menu.scene.json") &&
           !copyError;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, out, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--assets"))
            assets = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--stamp"))
            stamp = argv[i + 1];
        else {
            std::fprintf(stderr, "menugen: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (assets.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --assets DIR --out DIR [--stamp FILE]\n", argv[0]);
        return 2;
    }
    if (!Generate(assets, out)) return 1;
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "menu\n";
    return 0;
}
