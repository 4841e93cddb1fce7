// scene_description.h - a scene or prefab file as read from disk, before any object exists.
// Depends on: nlohmann-json. Built on a worker thread, then handed to the main thread as
// immutable data.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lintas {

// Local transform values; rotation is either Euler degrees (3 values) or a quaternion
// x, y, z, w (4 values).
struct TransformDesc {
    std::optional<std::array<float, 3>> position;
    std::optional<std::vector<float>> rotation;
    std::optional<std::array<float, 3>> scale;
};

struct ComponentDesc {
    std::string className;
    std::optional<bool> enabled;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value, read by the registry
    std::string pointer;                               // JSON pointer of this entry
};

// Field changes on one component of a prefab instance: the component is picked by class and,
// when the object carries several of that class, by index among them.
struct ComponentOverride {
    std::string className;
    int index = 0;
    std::optional<bool> enabled;
    nlohmann::json fields = nlohmann::json::object();
    std::string pointer;
};

// Changes to one object inside a prefab instance; path "" is the instance root.
struct ObjectOverride {
    std::string path;
    std::optional<std::string> name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    TransformDesc transform;
    std::vector<ComponentOverride> components;
    std::string pointer;
};

struct ObjectDesc {
    std::string name;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    TransformDesc transform;
    std::vector<ComponentDesc> components;
    std::vector<ObjectDesc> children;
    std::string prefab;  // not empty: this node is an instance of that prefab
    std::vector<ObjectOverride> overrides;
    std::string pointer;
};

// A scene file holds root objects; a prefab file holds exactly one root.
struct FileDesc {
    std::string file;
    std::vector<ObjectDesc> roots;
};

}  // namespace lintas
