// HUD picture list (see hud_picture_list.h).
#include "hud_picture_list.h"

#include <algorithm>
#include <string_view>

namespace lintas::playgen {

namespace {

// The whole string must be the path, with matching case; a longer text that merely contains one is
// not taken.
bool IsPicture(std::string_view s) {
    return s.starts_with("textures/") && s.ends_with(".png");
}

// Goes down through arrays and objects to any depth. Only values are tested, never an object's
// keys.
void Collect(const nlohmann::json& j, std::vector<std::string>& out) {
    if (j.is_string()) {
        if (IsPicture(j.get_ref<const std::string&>())) out.push_back(j.get<std::string>());
        return;
    }
    if (j.is_structured())
        for (const nlohmann::json& child : j) Collect(child, out);
}

}  // namespace

std::vector<std::string> HudPictures(const nlohmann::json& layout) {
    std::vector<std::string> names;
    Collect(layout, names);
    // Sorting must come first, because unique drops only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace lintas::playgen
