// Scene tree building and its JSON form.
#include "content/scene_node.h"

#include <fstream>

namespace lintas::content {

SceneNode& SceneNode::AddChild(std::string childName) {
    children.push_back({});
    children.back().name = std::move(childName);
    return children.back();
}

nlohmann::json& SceneNode::AddComponent(const std::string& type) {
    components.push_back({{"type", type}});
    return components.back();
}

const nlohmann::json* SceneNode::FindComponent(const std::string& type) const {
    for (const nlohmann::json& c : components) {
        if (c.at("type") == type) return &c;
    }
    return nullptr;
}

const SceneNode* SceneNode::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const SceneNode& child : children) {
        if (child.name != head) continue;
        if (slash == std::string::npos) return &child;
        if (const SceneNode* found = child.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

nlohmann::json SceneNode::ToJson() const {
    nlohmann::json j = {{"name", name}, {"tag", tag}, {"layer", layer}, {"active", active},
                        {"position", Vec(position)}, {"rotation", Vec(euler)}, {"scale", Vec(scale)}};
    j["components"] = components;
    j["children"] = nlohmann::json::array();
    for (const SceneNode& child : children) j["children"].push_back(child.ToJson());
    return j;
}

nlohmann::json SceneFile::ToJson() const {
    nlohmann::json j = {{"scene", name}, {"version", 1}, {"objects", nlohmann::json::array()}};
    for (const SceneNode& root : roots) j["objects"].push_back(root.ToJson());
    return j;
}

bool WriteSceneFile(const SceneFile& scene, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << scene.ToJson().dump(1) << '\n';
    return static_cast<bool>(out);
}

}  // namespace lintas::content
