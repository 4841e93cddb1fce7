// HUD pictures for the atlas (see hud_pictures.h).
#include "app/hud_pictures.h"

#include <fmt/format.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/helper_threads.h"
#include "platform/core/log.h"
#include "platform/render/image.h"
#include "platform/ui/font_cache.h"

namespace lintas {

namespace {

// Reads the list of picture names once to decode the pictures and once to derive a cache key.
// LoadHudPictures drops names outside the content folder, decodes the rest in parallel and returns
// the successes in list order. HudPicturesKey walks the same list without logging and folds in
// names and files, so neither function needs the other to have run.
constexpr const char* kListFile = "hud_pictures.json";

std::vector<std::string> ReadList(const std::filesystem::path& file, bool quiet = false) {
    std::ifstream in(file);
    if (!in) {
        if (quiet) return {};
        Log::Warning(fmt::format("{}: missing; the HUD's pictures keep textures of their own",
                                 file.string()));
        return {};
    }
    // With exceptions off, broken JSON yields a discarded value; is_object is false for it, so it
    // takes the same path as a wrongly shaped list.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* list = j.is_object() && j.contains("pictures") ? &j["pictures"] : nullptr;
    if (!list || !list->is_array()) {
        if (quiet) return {};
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

// The list names pictures inside the content folder only.
bool InsideContent(const std::string& name) {
    // A plain substring test, so a name such as "a..b.png" is refused along with real parent
    // steps.
    return !std::filesystem::path(name).is_absolute() && name.find("..") == std::string::npos;
}

}  // namespace

// Decoded on helper threads, as a scene's assets are: the start waits for these.
std::vector<UiPicture> LoadHudPictures(const std::filesystem::path& content) {
    std::vector<std::string> names = ReadList(content / kListFile);
    std::erase_if(names, [](const std::string& name) {
        if (InsideContent(name)) return false;
        Log::Warning(fmt::format("{}: {} is not a content picture", kListFile, name));
        return true;
    });
    // One slot per name, sized before the threads start: each call writes only its own index, so
    // no lock is needed and the list's order survives whichever decode finishes first.
    std::vector<std::optional<Bitmap>> images(names.size());
    ForEachShared(names.size(),
                  [&](size_t i) { images[i] = LoadImageFile((content / names[i]).string()); });
    std::vector<UiPicture> pictures;
    for (size_t i = 0; i < names.size(); ++i) {
        if (!images[i]) {
            Log::Warning(fmt::format("{}: left out of the UI atlas", names[i]));
            continue;
        }
        pictures.push_back(
            {names[i], images[i]->width, images[i]->height, std::move(images[i]->rgba)});
    }
    return pictures;
}

uint64_t HudPicturesKey(const std::filesystem::path& content, uint64_t key) {
    const std::filesystem::path list = content / kListFile;
    // A missing list still changes the key, through a fixed marker, so the key differs once the
    // list appears.
    if (!FontCache::FoldFile(key, list)) return FontCache::Fold(key, "no list", 7);
    for (const std::string& name : ReadList(list, /*quiet=*/true)) {
        // The extra byte is the terminating zero. It keeps "ab", "c" apart from "a", "bc", which
        // would otherwise fold the same bytes.
        key = FontCache::Fold(key, name.data(), name.size() + 1);
        if (InsideContent(name) && !FontCache::FoldFile(key, content / name))
            key = FontCache::Fold(key, "missing", 7);
    }
    return key;
}

}  // namespace lintas
