// The game's own ads: a banner, an interstitial poster and a short "video" (frames of a bus
// driving past, shown one after another) drawn from the game's look, and the inventory that
// names them by ad unit identifier (the identifiers of the settings file). Written into the
// content folder under ads/. Depends on content's label font and png writer.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/label_texture.h"
#include "content/png_writer.h"

namespace lintas::menugen {

struct HouseAds {
    std::vector<std::pair<std::string, content::Image>> pictures;  // content path, picture
    nlohmann::json inventory;                                      // ads/house_ads.json
};

// `settingsAds` is the "ads" object of the settings file: every identifier it names gets the
// ad of its kind (banner, interstitial, rewarded) by the key's name.
HouseAds BuildHouseAds(const nlohmann::json& settingsAds,
                       const std::optional<content::LabelFont>& font);

}  // namespace lintas::menugen
