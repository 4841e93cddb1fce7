// Reading the settings file field by field, so one bad value spoils only itself.
#include "platform/device/game_settings.h"

#include <fmt/format.h>

#include <fstream>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Turns the settings JSON into a GameSettings and keeps one for the whole run. LoadFile reads a
// file and hands the parsed JSON to Parse, which starts from a default object and lets the Read
// helpers overwrite the fields whose value has the right kind; a missing key is passed over
// silently, a wrong kind is logged. Current, Use and LoadCurrent share the object behind Stored.
// Use replaces it in place, so a reference got earlier from Current shows the new values.
void ReadText(const nlohmann::json& j, const char* key, std::string& out, std::string_view source) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_string()) {
        Log::Warning(fmt::format("{}: \"{}\" is not a text; left empty", source, key));
        return;
    }
    // The field is written only here, so a missing key or a wrong kind keeps the default it came
    // with.
    out = it->get<std::string>();
}

void ReadOtherGames(const nlohmann::json& j, GameSettings& s, std::string_view source) {
    auto it = j.find("otherGames");
    if (it == j.end()) return;
    if (!it->is_array()) {
        Log::Warning(fmt::format("{}: \"otherGames\" is not a list; no links", source));
        return;
    }
    if (it->size() > s.otherGames.size())
        Log::Warning(fmt::format("{}: only the first {} \"otherGames\" links are used", source,
                                 s.otherGames.size()));
    // Entries keep their index: of nine links the last two are ignored, with three the slots 3 to
    // 6 stay empty, and a bad entry leaves a gap instead of shifting the later links.
    for (std::size_t i = 0; i < it->size() && i < s.otherGames.size(); ++i) {
        const nlohmann::json& link = (*it)[i];
        if (link.is_string()) {
            s.otherGames[i] = link.get<std::string>();
        } else {
            Log::Warning(fmt::format("{}: \"otherGames\" entry {} is not a text", source, i));
        }
    }
}

void ReadAds(const nlohmann::json& j, GameSettings& s, std::string_view source) {
    auto it = j.find("ads");
    if (it == j.end()) return;
    if (!it->is_object()) {
        Log::Warning(fmt::format("{}: \"ads\" is not an object; no ad identifiers", source));
        return;
    }
    for (const auto& item : it->items()) {
        if (item.value().is_string()) {
            s.ads[item.key()] = item.value().get<std::string>();
        } else {
            Log::Warning(fmt::format("{}: ad identifier \"{}\" is not a text", source, item.key()));
        }
    }
}

struct StoredSettings {
    GameSettings settings;
    // Set by Use even when the loaded file was missing or broken, so Current tries the file once
    // instead of reading and logging it at each call.
    bool chosen = false;
};

StoredSettings& Stored() {
    // Built at the first call, so it is ready however early in the run the settings are asked for.
    static StoredSettings stored;
    return stored;
}

}  // namespace

std::string GameSettings::ad(std::string_view name) const {
    // The map's std::less<> lets find take the string_view without building a string; an unknown
    // name gives an empty text.
    auto it = ads.find(name);
    return it == ads.end() ? std::string() : it->second;
}

GameSettings GameSettings::Parse(const nlohmann::json& j, std::string_view source) {
    GameSettings s;
    if (!j.is_object()) {
        Log::Warning(fmt::format("{}: expected an object; using the default settings", source));
        return s;
    }
    ReadText(j, "storePagePrefix", s.storePagePrefix, source);
    ReadText(j, "developerPage", s.developerPage, source);
    ReadText(j, "privacyPolicy", s.privacyPolicy, source);
    ReadText(j, "instagram", s.instagram, source);
    ReadText(j, "youtube", s.youtube, source);
    ReadText(j, "liverySearchEndpoint", s.liverySearchEndpoint, source);
    ReadText(j, "liverySearchPhrase", s.liverySearchPhrase, source);
    ReadOtherGames(j, s, source);
    ReadAds(j, s, source);
    return s;
}

GameSettings GameSettings::LoadFile(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::ifstream in(file);
    if (!in) {
        Log::Warning(fmt::format("Settings file {} not found; using the default settings", source));
        return {};
    }
    // With exceptions off a syntax error comes back as a discarded value, tested next so that the
    // log can tell broken JSON from valid JSON that is not an object.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) {
        Log::Warning(fmt::format("{} is not valid JSON; using the default settings", source));
        return {};
    }
    return Parse(j, source);
}

const GameSettings& GameSettings::Current() {
    if (!Stored().chosen) LoadCurrent(LINTAS_SETTINGS_FOLDER);
    return Stored().settings;
}

void GameSettings::Use(GameSettings settings) {
    Stored().settings = std::move(settings);
    Stored().chosen = true;
}

void GameSettings::LoadCurrent(const std::filesystem::path& folder) {
    Use(LoadFile(folder / kFileName));
}

}  // namespace lintas
