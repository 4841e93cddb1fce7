// A scene being generated: a tree of objects with transforms, tags and components, written
// as JSON. Components are {"type": ClassName, field: value...}; a reference to another
// object of the same file is {"object": "Root/Child/..."}, to a generated asset
// {"mesh": path}, {"material": name}, {"clip": path}, {"texture": path}, paths relative to
// the content folder. Rotations are Euler degrees (applied z, x, y). Depends on
// nlohmann-json.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lintas::content {

struct SceneNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::array<double, 3> position{};
    std::array<double, 3> euler{};
    std::array<double, 3> scale{1, 1, 1};
    std::vector<nlohmann::json> components;
    std::vector<SceneNode> children;

    // The returned reference lives until the next AddChild on this node.
    SceneNode& AddChild(std::string childName);
    nlohmann::json& AddComponent(const std::string& type);
    [[nodiscard]] const nlohmann::json* FindComponent(const std::string& type) const;
    // Depth-first search by path of names below this node ("A/B").
    [[nodiscard]] const SceneNode* Find(const std::string& path) const;

    [[nodiscard]] nlohmann::json ToJson() const;
};

inline nlohmann::json ObjectRef(const std::string& path) { return {{"object", path}}; }
inline nlohmann::json MeshRef(const std::string& path) { return {{"mesh", path}}; }
inline nlohmann::json MaterialRef(const std::string& name) { return {{"material", name}}; }
inline nlohmann::json ClipRef(const std::string& path) { return {{"clip", path}}; }
inline nlohmann::json Vec(std::array<double, 3> v) { return nlohmann::json::array({v[0], v[1], v[2]}); }

struct SceneFile {
    std::string name;
    std::vector<SceneNode> roots;

    [[nodiscard]] nlohmann::json ToJson() const;
};

bool WriteSceneFile(const SceneFile& scene, const std::filesystem::path& file);

}  // namespace lintas::content
