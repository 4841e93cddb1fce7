// Scene tree building and its JSON form.
#include "content/scene_node.h"

#include "content/json_file.h"

#include <cmath>

namespace lintas::content {

// Builds a tree of named nodes held by value, hangs component records on them and turns the result
// into JSON. A caller grows the tree with AddChild, the Attach functions add a component and fill
// its fields through the reference AddComponent returns, and the two writers at the end serialise
// the finished tree recursively. Children and components sit in vectors, so a reference into one
// can dangle once that vector grows.
SceneNode& SceneNode::AddChild(std::string childName) {
    children.push_back({});
    children.back().name = std::move(childName);
    return children.back();
}

// A repeated class is not merged: a second call appends another record. It may also move the
// earlier ones, so finish one component's fields before adding the next to the same node.
nlohmann::json& SceneNode::AddComponent(const std::string& cls) {
    components.push_back({cls});
    return components.back().fields;
}

const nlohmann::json* SceneNode::FindComponent(const std::string& cls) const {
    for (const Component& c : components) {
        if (c.cls == cls) return &c.fields;
    }
    return nullptr;
}

// Takes the first name off the path and recurses, so "A/B" looks for A here and then for B inside
// it. Only the first child called A is followed; a B under a second A is not found.
const SceneNode* SceneNode::Find(const std::string& path) const {
    if (path.empty() || path == ".") return this;
    const size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (const SceneNode& child : children) {
        if (child.name != head) continue;
        return slash == std::string::npos ? &child : child.Find(path.substr(slash + 1));
    }
    return nullptr;
}

nlohmann::json SceneNode::ToJson() const {
    nlohmann::json j = {{"name", name}, {"tag", tag}, {"layer", layer}, {"active", active},
                        {"position", Vec(position)}, {"rotation", Vec(euler)}, {"scale", Vec(scale)}};
    // Set before the loop so that a node without components still writes an empty list instead of
    // leaving the key out.
    j["components"] = nlohmann::json::array();
    for (const Component& c : components) j["components"].push_back({{"class", c.cls}, {"fields", c.fields}});
    j["children"] = nlohmann::json::array();
    for (const SceneNode& child : children) j["children"].push_back(child.ToJson());
    return j;
}

void AttachMesh(SceneNode& node, const std::string& path, const Mesh& mesh) {
    node.AddComponent("MeshFilter")["sharedMesh"] = MeshAsset(path);
    nlohmann::json materials = nlohmann::json::array();
    for (const Submesh& s : mesh.submeshes) materials.push_back(MaterialAsset(s.material));
    node.AddComponent("MeshRenderer")["sharedMaterials"] = std::move(materials);
}

// Any name but the exact "Soft" takes the hard figures, yet is still written as given: "soft"
// would get grip 1.0 and friction 0.6.
nlohmann::json SurfaceMaterial(const std::string& surface) {
    const bool soft = surface == "Soft";
    return {{"name", surface}, {"surfaceType", surface}, {"grip", soft ? 0.75 : 1.0},
            {"dynamicFriction", soft ? 0.8 : 0.6}, {"staticFriction", soft ? 0.8 : 0.6}};
}

void AttachMeshCollider(SceneNode& node, const Mesh& mesh, const std::string& surface) {
    nlohmann::json vertices = nlohmann::json::array();
    for (const Vertex& v : mesh.vertices) vertices.push_back({v.position[0], v.position[1], v.position[2]});
    nlohmann::json triangles = nlohmann::json::array();
    for (const Submesh& s : mesh.submeshes) {
        // Indices already count from the start of the mesh's whole vertex list, so the submeshes
        // are joined without an offset.
        for (uint32_t i : s.indices) triangles.push_back(i);
    }
    nlohmann::json& collider = node.AddComponent("MeshCollider");
    collider["sharedMesh"] = {{"vertices", std::move(vertices)}, {"triangles", std::move(triangles)}};
    collider["sharedMaterial"] = SurfaceMaterial(surface);
}

void AttachTerrainCollider(SceneNode& node, const std::string& gridAsset, const std::string& surface) {
    nlohmann::json& collider = node.AddComponent("TerrainCollider");
    collider["terrainData"] = gridAsset;
    collider["sharedMaterial"] = SurfaceMaterial(surface);
}

void AttachTriggerBox(SceneNode& node, std::array<double, 3> size, std::array<double, 3> centre) {
    nlohmann::json& box = node.AddComponent("BoxCollider");
    box["isTrigger"] = true;
    box["size"] = Vec(size);
    box["center"] = Vec(centre);
}

nlohmann::json SceneFile::ToJson() const {
    nlohmann::json j = {{"format", 1}, {"objects", nlohmann::json::array()}};
    for (const SceneNode& root : roots) j["objects"].push_back(root.ToJson());
    return j;
}

bool WriteSceneFile(const SceneFile& scene, const std::filesystem::path& file) {
    return WriteJsonFile(scene.ToJson(), file, "content", kCompactJson);  // parsed on every streaming step
}

bool WritePrefabFile(const SceneNode& root, const std::filesystem::path& file) {
    return WriteJsonFile({{"format", 1}, {"root", root.ToJson()}}, file, "content", kCompactJson);
}

}  // namespace lintas::content
