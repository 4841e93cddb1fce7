// asset_prefetch.cpp - the asset fields of the registered classes, and the plan walk.
#include "platform/scene/asset_prefetch.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/registry.h"

namespace lintas {
namespace {

// Threads that help the loader's worker decode: the cores this process may run on, less the
// main thread's and the worker's own, so a frame being drawn meanwhile keeps its core.
size_t HelperThreads() {
    constexpr size_t kMostHelpers = 3;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                           ? CPU_COUNT(&cores)
                           : static_cast<int>(std::thread::hardware_concurrency());
    return std::min<size_t>(kMostHelpers, static_cast<size_t>(std::max(usable - 2, 0)));
}

}  // namespace

AssetPrefetch AssetPrefetch::ForRegisteredClasses() {
    AssetPrefetch prefetch;
    const Assets::FieldTypes fetchable = Assets::FetchableFieldTypes();
    if (fetchable.empty()) return prefetch;
    for (const TypeInfo* type : TypeRegistry::Global().types()) {
        for (const FieldInfo* declared : type->AllFields()) {
            // A class may declare a field of its base's name again: the build sets its own.
            const FieldInfo* field = type->FindField(declared->name);
            auto it = fetchable.find(field->typeName);
            if (it != fetchable.end())
                prefetch.fields_[type->name].emplace(field->name, it->second);
        }
    }
    return prefetch;
}

void AssetPrefetch::Fetch(const ScenePlan& plan) const {
    if (fields_.empty()) return;
    // Each asset once: a chunk names its ground material on hundreds of tiles.
    std::set<std::pair<std::type_index, std::string>> wanted;
    auto want = [&wanted](std::type_index type, const nlohmann::json& value) {
        if (value.is_string()) wanted.emplace(type, value.get<std::string>());
    };
    for (const PlannedObject& object : plan.objects) {
        for (const PlannedComponent& component : object.components) {
            auto fields = fields_.find(component.className);
            if (fields == fields_.end()) continue;
            for (const PlannedField& field : component.fields) {
                auto type = fields->second.find(field.name);
                if (type == fields->second.end()) continue;
                if (field.value.is_array()) {
                    for (const nlohmann::json& item : field.value) want(type->second, item);
                } else {
                    want(type->second, field.value);
                }
            }
        }
    }
    // Each asset decodes on its own (the catalog is thread-safe), so the list is shared out.
    const std::vector<std::pair<std::type_index, std::string>> list(wanted.begin(), wanted.end());
    std::atomic<size_t> next{0};
    auto work = [&list, &next] {
        for (size_t i = next++; i < list.size(); i = next++)
            Assets::FetchAhead(list[i].first, list[i].second);
    };
    std::vector<std::jthread> helpers;
    for (size_t n = std::min(HelperThreads(), list.size() / 2); helpers.size() < n;)
        helpers.emplace_back(work);
    work();
}

}  // namespace lintas
