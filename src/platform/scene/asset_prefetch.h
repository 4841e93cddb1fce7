// asset_prefetch.h - makes the assets a scene plan names before the plan is built, on the
// loader's worker, so that the main thread's build only looks them up in the catalog (a chunk's
// tree mesh alone decodes for over 10 ms), sharing the list with a few helper threads where
// the process has cores to spare. Depends on: scene_plan.h, assets.h, core
// (registry.h).
#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/scene/assets.h"
#include "platform/scene/scene_plan.h"

namespace lintas {

class AssetPrefetch {
public:
    // Which fields of the registered classes hold assets a worker may make. Main thread: it
    // reads the type registry.
    [[nodiscard]] static AssetPrefetch ForRegisteredClasses();

    // Asks the catalog for every such asset the plan's fields name, each once; any thread.
    // Misses stay quiet: the build reports them with the file and place that named them.
    void Fetch(const ScenePlan& plan) const;

private:
    // Class name to field name to the asset type the field holds.
    std::unordered_map<std::string, std::unordered_map<std::string, std::type_index>> fields_;
};

}  // namespace lintas
