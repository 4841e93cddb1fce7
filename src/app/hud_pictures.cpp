// HUD pictures for the atlas (see hud_pictures.h).
#include "app/hud_pictures.h"

#include <fmt/format.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/render/image.h"

namespace lintas {

namespace {

constexpr const char* kListFile = "hud_pictures.json";

std::vector<std::string> ReadList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warning(fmt::format("{}: missing; the HUD's pictures keep textures of their own",
                                 file.string()));
        return {};
    }
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* list = j.is_object() && j.contains("pictures") ? &j["pictures"] : nullptr;
    if (!list || !list->is_array()) {
        Log::Warning(
            fmt::format("{}: not a {{\"pictures\": [names]}} list; the HUD's pictures "
                        "keep textures of their own",
                        file.string()));
        return {};
    }
    std::vector<std::string> names;
    for (const nlohmann::json& name : *list)
        if (name.is_string()) names.push_back(name.get<std::string>());
    return names;
}

}  // namespace

std::vector<UiPicture> LoadHudPictures(const std::filesystem::path& content) {
    std::vector<UiPicture> pictures;
    for (const std::string& name : ReadList(content / kListFile)) {
        // The list names pictures inside the content folder only.
        const std::filesystem::path relative(name);
        if (relative.is_absolute() || name.find("..") != std::string::npos) {
            Log::Warning(fmt::format("{}: {} is not a content picture", kListFile, name));
            continue;
        }
        std::optional<Bitmap> image = LoadImageFile((content / relative).string());
        if (!image) {
            Log::Warning(fmt::format("{}: left out of the UI atlas", name));
            continue;
        }
        pictures.push_back({name, image->width, image->height, std::move(image->rgba)});
    }
    return pictures;
}

}  // namespace lintas
