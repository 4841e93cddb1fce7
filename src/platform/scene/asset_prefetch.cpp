// asset_prefetch.cpp - the asset fields of the registered classes, and the plan walk.
#include "platform/scene/asset_prefetch.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/core/helper_threads.h"
#include "platform/core/registry.h"

namespace lintas {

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
    ForEachShared(list.size(), [&list](size_t i) { Assets::FetchAhead(list[i].first, list[i].second); });
}

}  // namespace lintas
