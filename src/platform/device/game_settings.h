// GameSettings: the identifiers and links that are settings rather than code, read from
// settings.json beside the content (assets/settings.json in the source tree). A missing or
// broken file, or a value of the wrong kind, is logged and leaves the defaults: empty links,
// which open nothing, and the store's "market://details?id=" prefix.
// Depends on nlohmann-json and the core log.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace lintas {

struct GameSettings {
    // The row of other games has eight buttons; the eighth opens nothing.
    static constexpr int kOtherGameCount = 7;
    static constexpr const char* kFileName = "settings.json";

    // The store page of a package is this prefix followed by the package identifier.
    std::string storePagePrefix = "market://details?id=";
    std::string developerPage;
    std::string privacyPolicy;
    std::string instagram;
    std::string youtube;
    std::array<std::string, kOtherGameCount> otherGames;
    // The livery search page: an image-search endpoint (https) and the phrase it looks for.
    std::string liverySearchEndpoint;
    std::string liverySearchPhrase;
    // Ad SDK identifiers by name ("androidGameId", "bannerAndroid", ...).
    std::map<std::string, std::string, std::less<>> ads;

    [[nodiscard]] std::string ad(std::string_view name) const;

    [[nodiscard]] static GameSettings Parse(const nlohmann::json& j, std::string_view source);
    [[nodiscard]] static GameSettings LoadFile(const std::filesystem::path& file);

    // The settings of this run: the build's content folder's file, read at first use,
    // unless Use or LoadCurrent chose others first.
    [[nodiscard]] static const GameSettings& Current();
    static void Use(GameSettings settings);
    // Loads `folder`/settings.json as the settings of this run.
    static void LoadCurrent(const std::filesystem::path& folder);
};

}  // namespace lintas
