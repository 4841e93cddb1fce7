// prefabs.h - cloning prefabs by name at a position and rotation, optionally under a parent.
// Depends on: scene_runtime.h, core (object.h). Scene objects and templates held in fields are
// cloned with Object::Instantiate directly; this is the same for a prefab known by name.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace lintas {

class Prefabs {
public:
    // The clone ("<root name>(Clone)") in the active scene or under `parent`, awake when that
    // scene is loaded; null (logged) when the prefab cannot be loaded.
    static GameObject* Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // The shared template itself, dormant: read it, clone it, never change it.
    [[nodiscard]] static GameObject* Template(const std::string& prefab);
};

}  // namespace lintas
