// A scene or prefab being generated: a tree of objects with transforms, tags and components,
// written in the engine's scene file form ({"format": 1, "objects": [...]} for a scene,
// {"format": 1, "root": {...}} for a prefab). Components are {"class", "fields"}; a reference
// to another object of the same file is {"ref": "Root/Child"} (from the prefab root in a
// prefab), and assets are named by their path in the content folder.
// Rotations are Euler degrees (applied z, x, y). Depends on mesh.h and nlohmann-json.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/mesh.h"

namespace lintas::content {

struct Component {
    std::string cls;
    nlohmann::json fields = nlohmann::json::object();
};

struct SceneNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    std::array<double, 3> position{};
    std::array<double, 3> euler{};
    std::array<double, 3> scale{1, 1, 1};
    std::vector<Component> components;
    std::vector<SceneNode> children;

    // The returned reference lives until the next AddChild on this node.
    SceneNode& AddChild(std::string childName);
    // The new component's fields, to fill in.
    nlohmann::json& AddComponent(const std::string& cls);
    // Fields of the first component of that class, or null.
    [[nodiscard]] const nlohmann::json* FindComponent(const std::string& cls) const;
    // Depth-first search by path of names below this node ("A/B").
    [[nodiscard]] const SceneNode* Find(const std::string& path) const;

    [[nodiscard]] nlohmann::json ToJson() const;
};

inline nlohmann::json ObjectRef(const std::string& path) { return {{"ref", path}}; }
inline nlohmann::json Vec(std::array<double, 3> v) { return nlohmann::json::array({v[0], v[1], v[2]}); }

// Asset names of generated files.
inline std::string MeshAsset(const std::string& path) { return path; }
inline std::string MaterialAsset(const std::string& name) { return "materials/" + name + ".material.json"; }
inline std::string ClipAsset(const std::string& file) { return "sounds/" + file; }

// A mesh drawn on a node: its filter and a renderer listing the materials in submesh order.
void AttachMesh(SceneNode& node, const std::string& path, const Mesh& mesh);
// Physic material of a surface, "Hard" (roads, walls) or "Soft" (ground, plants).
nlohmann::json SurfaceMaterial(const std::string& surface);
// A static collider carrying the mesh's triangles (for small meshes: docks, terminals).
void AttachMeshCollider(SceneNode& node, const Mesh& mesh, const std::string& surface);
// A height field collider over [0, size.x] x [0, size.z] of the node, its samples in the
// ".lgrid" file `gridAsset` (see height_grid.h).
void AttachTerrainCollider(SceneNode& node, const std::string& gridAsset, const std::string& surface);
// A trigger volume box.
void AttachTriggerBox(SceneNode& node, std::array<double, 3> size, std::array<double, 3> centre = {});

struct SceneFile {
    std::string name;
    std::vector<SceneNode> roots;

    [[nodiscard]] nlohmann::json ToJson() const;
};

bool WriteSceneFile(const SceneFile& scene, const std::filesystem::path& file);
bool WritePrefabFile(const SceneNode& root, const std::filesystem::path& file);

}  // namespace lintas::content
