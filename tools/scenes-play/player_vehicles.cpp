// Vehicle model to player vehicle template.
#include "player_vehicles.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lintas::playgen {
namespace {

using nlohmann::json;

// Fittings that must point at an object with a renderer.
constexpr std::array<std::string_view, 9> kRendererFittings{
    "LampuBelakang",    "LampuDepan",     "LampuRetingKanan",
    "LampuRetingKiri",  "LampuBelakangG", "LampuRetingKananG",
    "LampuRetingKiriG", "StroboLamp",     "StroboList"};
// The loose wheel fields that are carried over into the settings; WheelCollider drops any other
// key.
constexpr std::array<std::string_view, 8> kWheelSettings{
    "radius", "mass",        "suspensionDistance", "spring",
    "damper", "forwardGrip", "sidewaysGrip",       "rollInfluence"};

bool Contains(auto& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// Follows a slash-separated path of child names down from the root. An empty path gives the root
// itself and an unmatched name gives null. If siblings share a name, the last one is taken.
const json* FindByPath(const json& root, const std::string& path) {
    const json* at = &root;
    std::size_t start = 0;
    while (at && start < path.size()) {
        // With no further slash, find returns npos, and the minimum turns that into the end of the
        // string, so the last name needs no special case.
        std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        const json* next = nullptr;
        if (auto children = at->find("children"); children != at->end())
            for (const json& child : *children)
                if (child.value("name", "") == name) next = &child;
        at = next;
        start = end + 1;
    }
    return at;
}

bool HasComponent(const json& object, std::string_view cls) {
    for (const json& c : object.value("components", json::array()))
        if (c.value("class", "") == cls) return true;
    return false;
}

json WheelCollider(const json& fields) {
    json settings = json::object();
    for (const auto& [key, value] : fields.items())
        if (Contains(kWheelSettings, key)) settings[key] = value;
    return {{"class", "WheelCollider"}, {"fields", {{"settings", settings}}}};
}

// Empties each renderer fitting whose reference leads to no object or to one without a
// MeshRenderer, and adds a note for it. Fittings that are not objects, such as null or a list, are
// left as they are.
void FixFittings(json& fields, const json& root, VehicleResult& out) {
    fields.erase("engineClip");  // the engine sound comes with the vehicle audio
    for (auto& [key, value] : fields.items()) {
        if (!Contains(kRendererFittings, key) || !value.is_object()) continue;
        const json* target = FindByPath(root, value.value("ref", ""));
        if (target && HasComponent(*target, "MeshRenderer")) continue;
        out.notes.push_back(key + " has no lamp glass on this vehicle: left empty");
        value = nullptr;
    }
}

// Rewrites one object's components, then its children. References are looked up in `root`, the
// untouched copy, so the result does not depend on which objects have been converted so far.
void ConvertComponents(json& object, const json& root, bool isRoot, VehicleResult& out) {
    json kept = json::array();
    for (json c : object.value("components", json::array())) {
        const std::string cls = c.value("class", "");
        json fields = c.value("fields", json::object());
        // Older models wrote the physics settings as loose fields.
        if (cls == "VehicleController" && !fields.contains("settings")) {
            // Loose fields move down a level as a whole: {"mass": 900} becomes {"settings":
            // {"mass": 900}}. Fields that already have "settings" stay as they are.
            c["fields"] = {{"settings", fields}};
        } else if (cls == "WheelCollider" && !fields.contains("settings")) {
            c = WheelCollider(fields);
        } else if (cls == "VehicleManager") {
            FixFittings(fields, root, out);
            c["fields"] = fields;
        }
        kept.push_back(std::move(c));
    }
    if (isRoot) {
        kept.push_back({{"class", "VehiclelInput"}});
        // The check reads the object's old list, which is replaced only below. It prevents a
        // second SpawnManager on models that bring their own.
        if (!HasComponent(object, "SpawnManager")) kept.push_back({{"class", "SpawnManager"}});
    }
    object["components"] = std::move(kept);
    if (!object.contains("children")) return;
    for (json& child : object["children"]) ConvertComponents(child, root, false, out);
}

}  // namespace

// A model without "root" makes at() throw, and nothing here catches it, so the caller has to.
VehicleResult BuildPlayerVehicle(const json& model) {
    VehicleResult out;
    json root = model.at("root");
    root["tag"] = "Player";
    // A full copy, taken before the conversion starts to change the tree it would otherwise
    // search.
    const json original = root;
    ConvertComponents(root, original, true, out);
    out.prefab = {{"format", 1}, {"root", std::move(root)}};
    return out;
}

}  // namespace lintas::playgen
