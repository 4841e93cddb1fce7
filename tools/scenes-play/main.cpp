// playgen: writes the driving scene "Play" and the player's vehicle templates into the
// content folder, from the scene's layout description, the world map's city placements and
// the world generator's garage and vehicle models, and the list of the HUD's pictures.
// Usage: lintas_playgen --assets DIR --content DIR [--stamp FILE]
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/json_file.h"
#include "hud_picture_list.h"
#include "play_layout.h"
#include "player_vehicles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool ReadJson(const fs::path& file, json& out) {
    std::optional<json> read = lintas::content::ReadJsonFile(file, "playgen");
    if (read) out = std::move(*read);
    return read.has_value();
}

bool WriteJson(const json& j, const fs::path& file) {
    return lintas::content::WriteJsonFile(j, file, "playgen");
}

// One player template per garage entry, in garage order; their prefab names.
bool WriteVehicles(const json& garage, const fs::path& scenes, std::vector<std::string>& names) {
    for (std::size_t i = 0; i < garage.size(); ++i) {
        json model;
        if (!ReadJson(scenes / (garage[i].at("prefab").get<std::string>() + ".prefab.json"), model))
            return false;
        lintas::playgen::VehicleResult vehicle = lintas::playgen::BuildPlayerVehicle(model);
        for (const std::string& note : vehicle.notes)
            std::printf("playgen: vehicle %zu: %s\n", i, note.c_str());
        names.push_back("PlayerVehicle" + std::to_string(i));
        if (!WriteJson(vehicle.prefab, scenes / (names.back() + ".prefab.json"))) return false;
    }
    return true;
}

bool Generate(const fs::path& assets, const fs::path& content) {
    json layout, world, garage;
    if (!ReadJson(assets / "scenes" / "Play.layout.json", layout) ||
        !ReadJson(content / "world.json", world) || !ReadJson(content / "garage.json", garage))
        return false;
    const fs::path scenes = content / "scenes";
    fs::create_directories(scenes);
    lintas::playgen::PlayInputs inputs{layout, world.at("cities"), {}};
    if (!WriteVehicles(garage, scenes, inputs.vehiclePrefabs)) return false;
    lintas::playgen::PlayResult play = lintas::playgen::BuildPlayScene(inputs);
    if (!play.error.empty()) {
        std::fprintf(stderr, "playgen: Play.layout.json: %s\n", play.error.c_str());
        return false;
    }
    for (const auto& [name, prefab] : play.prefabs)
        if (!WriteJson(prefab, scenes / (name + ".prefab.json"))) return false;
    // The render targets the scene's cameras draw into and its screens show.
    const json targets = layout.contains("targets") ? layout["targets"] : json::object();
    for (const auto& [name, size] : targets.items()) {
        fs::create_directories((content / name).parent_path());
        if (!WriteJson({{"width", size.at(0)}, {"height", size.at(1)}}, content / name)) return false;
    }
    if (!WriteJson({{"pictures", lintas::playgen::HudPictures(layout)}},
                   content / "hud_pictures.json"))
        return false;
    return WriteJson(play.scene, scenes / "Play.scene.json");
}

}  // namespace

int main(int argc, char** argv) {
    fs::path assets, content, stamp;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--assets") == 0)
            assets = argv[i + 1];
        else if (std::strcmp(argv[i], "--content") == 0)
            content = argv[i + 1];
        else if (std::strcmp(argv[i], "--stamp") == 0)
            stamp = argv[i + 1];
    }
    if (assets.empty() || content.empty()) {
        std::fprintf(stderr, "usage: lintas_playgen --assets DIR --content DIR [--stamp FILE]\n");
        return 2;
    }
    if (!Generate(assets, content)) return 1;
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "ok\n";
    return 0;
}
