// scene_folders.h - where scene and prefab files are found by name.
// Depends on: load_error.h, the standard library. The app sets the search path at start
// (generated scenes live in the build directory, hand-written ones under assets/); the first
// folder holding "<name>.scene.json" or "<name>.prefab.json" wins. Thread-safe.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/load_error.h"

namespace lintas {

class SceneFolders {
public:
    static void SetSearchPath(std::vector<std::filesystem::path> folders);
    [[nodiscard]] static std::vector<std::filesystem::path> searchPath();

    [[nodiscard]] static std::optional<std::filesystem::path> FindScene(const std::string& name);
    [[nodiscard]] static std::optional<std::filesystem::path> FindPrefab(const std::string& name);

    // The whole file as text; throws LoadFailure for a missing, unreadable or oversized file.
    [[nodiscard]] static std::string ReadFile(const std::filesystem::path& path);
};

inline constexpr const char* kSceneSuffix = ".scene.json";
inline constexpr const char* kPrefabSuffix = ".prefab.json";

}  // namespace lintas
