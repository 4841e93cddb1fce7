// prefab_library.h - parsed prefab files by name, read once from the scene folders.
// Depends on: scene_folders.h, scene_reader.h. Thread-safe: the loader's worker reads prefabs
// while the main thread clones them.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/scene_description.h"

namespace lintas {

class PrefabLibrary {
public:
    // The parsed prefab; throws LoadFailure when it is missing or broken. Failures are not
    // remembered, so a fixed file reads on the next try.
    [[nodiscard]] static std::shared_ptr<const FileDesc> Get(const std::string& name);

    // Registers a prefab made by code (tools and tests) under a name; it wins over files.
    static void Register(const std::string& name, FileDesc prefab);

    // Forgets every prefab read or registered (tests, and tools that rewrite files).
    static void Reset();
};

}  // namespace lintas
