// scene_source.h - reads a scene by name into a plan, catching every failure as a LoadError.
// Depends on: scene_folders.h, scene_reader.h, scene_plan.h, prefab_library.h. Runs on the
// loader's worker thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/load_error.h"
#include "platform/scene/scene_plan.h"

namespace lintas {

struct PlanResult {
    std::shared_ptr<const ScenePlan> plan;  // set on success
    std::optional<LoadError> error;         // set on failure
};

[[nodiscard]] PlanResult ReadScenePlan(const std::string& sceneName);

// A prefab on its own, as the template its instances are cloned from.
[[nodiscard]] PlanResult ReadPrefabPlan(const std::string& prefabName);

}  // namespace lintas
