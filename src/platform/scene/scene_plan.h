// scene_plan.h - a scene flattened for creation: prefab instances expanded, overrides merged,
// references between objects resolved to indices. Depends on: scene_description.h,
// load_error.h. Built on the loader's worker thread; the main thread only walks it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/load_error.h"
#include "platform/scene/scene_description.h"

namespace lintas {

// One field value with the file and place it came from: an override in the scene can replace
// a value written in a prefab, and a failure must point at the one that was used.
struct PlannedField {
    std::string name;
    nlohmann::json value;  // object references rewritten to {"ref": path, "index": n}
    std::string file;
    std::string pointer;
    int scope = -1;  // the file scope whose paths the value's references use
};

struct PlannedComponent {
    std::string className;
    bool enabled = true;
    std::vector<PlannedField> fields;
    std::string file;
    std::string pointer;
};

struct PlannedObject {
    int parent = -1;  // index into ScenePlan::objects; parents always come first
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    TransformDesc transform;
    std::vector<PlannedComponent> components;
    std::string file;
    std::string pointer;
};

struct ScenePlan {
    std::string file;
    std::vector<PlannedObject> objects;  // depth first, in file order
    std::vector<std::string> templates;  // prefabs that fields name as templates, each once
};

// Gives the parsed prefab of a name, or throws LoadFailure.
using PrefabSource = std::function<std::shared_ptr<const FileDesc>(const std::string& name)>;

// Throws LoadFailure for an unknown prefab, a prefab that contains itself, an override that
// names no object or component, or a reference that resolves to nothing.
[[nodiscard]] ScenePlan BuildScenePlan(const FileDesc& scene, const PrefabSource& prefabs);

// The same for one prefab on its own: the template the prefab's instances are cloned from.
[[nodiscard]] ScenePlan BuildPrefabPlan(const std::string& prefab, const PrefabSource& prefabs);

// Reference syntax inside field values, shared with the codecs that read them.
namespace scene_refs {
inline constexpr const char* kRef = "ref";              // {"ref": "Canvas/Bar"}
inline constexpr const char* kComponent = "component";  // {"ref": ..., "component": "Image"}
inline constexpr const char* kIndex = "index";          // added by the plan: the object's index
inline constexpr const char* kPrefab = "prefab";        // {"prefab": "Bus"}: a template
}  // namespace scene_refs

}  // namespace lintas
