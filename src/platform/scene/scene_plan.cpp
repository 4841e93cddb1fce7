// scene_plan.cpp - expands prefab instances and resolves paths.
//
// A path is read in the scope of the file that wrote it: in a scene from its root objects
// ("Canvas/Bar"), in a prefab from the prefab's root ("" or "." is the root, "Body/Lamp" below
// it). A prefab's own references are resolved as soon as its instance is expanded, before the
// instance's overrides can rename anything, so an override never breaks the prefab inside.
#include "platform/scene/scene_plan.h"

#include <algorithm>

namespace lintas {
namespace {

using nlohmann::json;

// Flattens a tree of object descriptions into one array, depth first. AddObject appends plain
// nodes and passes instance nodes to AddInstance, which expands the prefab in place, resolves its
// own references and then applies the outer file's changes. Each field remembers the scope of the
// file that wrote it, so fields of several files can sit on one object and still be resolved
// against the right root. The finished plan is moved out, so a builder serves one build only.
class PlanBuilder {
public:
    explicit PlanBuilder(const PrefabSource& prefabs) : prefabs_(prefabs) {}

    ScenePlan BuildScene(const FileDesc& scene) {
        plan_.file = scene.file;
        int scope = OpenScope(-1);
        // All roots are added before any reference is resolved, so a reference may point forward
        // to an object that comes later in the file.
        for (const ObjectDesc& root : scene.roots) AddObject(root, -1, scene.file, scope);
        ResolveScope(scope, 0, scene.file);
        return std::move(plan_);
    }

    // Wraps the prefab in a bare instance node so the normal expansion does the work. Scope -1 is
    // never looked up, because this node has no overrides or children whose fields would carry it.
    ScenePlan BuildPrefab(const std::string& prefab) {
        plan_.file = prefab;
        ObjectDesc instance;
        instance.prefab = prefab;
        AddInstance(instance, -1, prefab, -1);
        return std::move(plan_);
    }

private:
    struct Scope {
        int root;  // -1: the scene's root objects
    };

    // A scope's number is its position in scopes_, and entries are never removed, so numbers
    // stored in fields stay good for the whole build.
    int OpenScope(int root) {
        scopes_.push_back(Scope{root});
        return static_cast<int>(scopes_.size()) - 1;
    }

    [[noreturn]] static void Fail(const std::string& file, const std::string& pointer,
                                  const std::string& message) {
        throw LoadFailure{LoadError{file, pointer, message}};
    }

    // The one place that adds objects; it keeps children_ the same length as plan_.objects, entry
    // for entry. The parent must have been appended already, since its child list is indexed here.
    // plan_.objects may reallocate, so references into it do not survive this call.
    int Append(PlannedObject object) {
        int index = static_cast<int>(plan_.objects.size());
        (object.parent >= 0 ? children_[object.parent] : roots_).push_back(index);
        plan_.objects.push_back(std::move(object));
        children_.emplace_back();
        return index;
    }

    // Merges part by part: an instance that gives only a position keeps the prefab's rotation and
    // scale.
    static void ApplyTransform(const TransformDesc& from, TransformDesc& to) {
        if (from.position) to.position = from.position;
        if (from.rotation) to.rotation = from.rotation;
        if (from.scale) to.scale = from.scale;
    }

    static std::vector<PlannedField> FieldsOf(const json& fields, const std::string& file,
                                              const std::string& pointer, int scope) {
        std::vector<PlannedField> planned;
        planned.reserve(fields.size());
        for (const auto& [name, value] : fields.items()) {
            // The name is escaped for the pointer only; the field itself keeps the name as
            // written.
            planned.push_back(PlannedField{name, value, file,
                                           pointer + "/fields/" + EscapePointerToken(name), scope});
        }
        return planned;
    }

    // `scope` belongs to the file that wrote `desc` and is passed on unchanged to its children;
    // only AddInstance opens a new one.
    void AddObject(const ObjectDesc& desc, int parent, const std::string& file, int scope) {
        if (!desc.prefab.empty()) {
            AddInstance(desc, parent, file, scope);
            return;
        }
        PlannedObject object;
        object.parent = parent;
        object.name = desc.name;
        if (desc.tag) object.tag = *desc.tag;
        if (desc.layer) object.layer = *desc.layer;
        if (desc.active) object.active = *desc.active;
        object.transform = desc.transform;
        object.file = file;
        object.pointer = desc.pointer;
        for (const ComponentDesc& component : desc.components) {
            object.components.push_back(
                PlannedComponent{component.className, component.enabled.value_or(true),
                                 FieldsOf(component.fields, file, component.pointer, scope), file,
                                 component.pointer});
        }
        // Appended before its children, which need this index as their parent and must come after
        // it in the plan.
        int index = Append(std::move(object));
        for (const ObjectDesc& child : desc.children) AddObject(child, index, file, scope);
    }

    std::shared_ptr<const FileDesc> LoadPrefab(const std::string& name, const std::string& file,
                                               const std::string& pointer) {
        // stack_ holds the prefabs being expanded right now, outermost first. If A holds B and B
        // holds A, the stack is A, B when A is asked for again, and the build fails instead of
        // recursing without end. Two instances of A side by side are fine, as the first is popped
        // before the second starts.
        if (std::find(stack_.begin(), stack_.end(), name) != stack_.end()) {
            Fail(file, pointer, "prefab \"" + name + "\" contains itself");
        }
        std::shared_ptr<const FileDesc> prefab = prefabs_(name);
        if (!prefab || prefab->roots.size() != 1) Fail(file, pointer, "no prefab \"" + name + "\"");
        return prefab;
    }

    // The instance node of the outer file sets the root's name, tag, layer, active flag and
    // transform; its overrides and extra children follow once the prefab is in place.
    void AddInstance(const ObjectDesc& desc, int parent, const std::string& file, int scope) {
        // Holding the pointer keeps the description alive while AddObject walks it by reference.
        std::shared_ptr<const FileDesc> prefab =
            LoadPrefab(desc.prefab, file, desc.pointer.empty() ? "" : desc.pointer + "/prefab");
        stack_.push_back(desc.prefab);
        // The next object appended gets this index. That holds even when the prefab's root is
        // itself an instance, because its expansion starts at the same place.
        int root = static_cast<int>(plan_.objects.size());
        int inner = OpenScope(root);
        AddObject(prefab->roots[0], parent, prefab->file, inner);
        ResolveScope(inner, root, prefab->file);
        // Popped before the extra children are added: they belong to the outer file, so one of
        // them may be another instance of this same prefab.
        stack_.pop_back();

        // This reference is used only until the children loop; overrides change objects in place,
        // but AddObject can move the array.
        PlannedObject& object = plan_.objects[root];
        if (!desc.name.empty()) object.name = desc.name;
        if (desc.tag) object.tag = *desc.tag;
        if (desc.layer) object.layer = *desc.layer;
        if (desc.active) object.active = *desc.active;
        ApplyTransform(desc.transform, object.transform);
        for (const ObjectOverride& change : desc.overrides)
            ApplyOverride(change, root, file, scope);
        // Extra children carry the outer scope, so their references wait for the outer file's
        // ResolveScope.
        for (const ObjectDesc& child : desc.children) AddObject(child, root, file, scope);
    }

    void ApplyOverride(const ObjectOverride& change, int root, const std::string& file, int scope) {
        // Matches names as they stand now, so a rename by an earlier override in the list is
        // already in effect.
        int target = FindPath(change.path, root);
        if (target < 0) {
            Fail(file, change.pointer + "/path", "no object \"" + change.path + "\" in the prefab");
        }
        PlannedObject& object = plan_.objects[target];
        if (change.name) object.name = *change.name;
        if (change.tag) object.tag = *change.tag;
        if (change.layer) object.layer = *change.layer;
        if (change.active) object.active = *change.active;
        ApplyTransform(change.transform, object.transform);
        for (const ComponentOverride& component : change.components) {
            OverrideComponent(component, object, file, scope);
        }
    }

    // `index` counts only components of the same class. With Image, Text, Image and index 1, the
    // first Image compares 0 with 1 and moves `seen` on, Text leaves `seen` alone, and the second
    // Image matches.
    static void OverrideComponent(const ComponentOverride& change, PlannedObject& object,
                                  const std::string& file, int scope) {
        int seen = 0;
        for (PlannedComponent& component : object.components) {
            if (component.className != change.className || seen++ != change.index) continue;
            if (change.enabled) component.enabled = *change.enabled;
            for (PlannedField& field : FieldsOf(change.fields, file, change.pointer, scope)) {
                auto same =
                    std::find_if(component.fields.begin(), component.fields.end(),
                                 [&field](const PlannedField& f) { return f.name == field.name; });
                // The whole field is replaced, not just its value, so file, pointer and scope now
                // name the override. A field the prefab never set is added instead.
                if (same != component.fields.end()) {
                    *same = std::move(field);
                } else {
                    component.fields.push_back(std::move(field));
                }
            }
            return;
        }
        Fail(file, change.pointer,
             "object \"" + object.name + "\" has no component " + change.className +
                 (change.index > 0 ? " number " + std::to_string(change.index) : ""));
    }

    // Siblings are searched in the order they were appended, so among equal names the first one is
    // found. A negative parent means the scene's roots.
    int FindChild(int parent, const std::string& name) const {
        for (int child : parent < 0 ? roots_ : children_[parent]) {
            if (plan_.objects[child].name == name) return child;
        }
        return -1;
    }

    // Walks a path from `start` (a prefab root) or from the scene's roots (start -1).
    int FindPath(const std::string& path, int start) const {
        // For a scene, `start` is -1, so an empty path yields -1 and is reported as unresolved; in
        // a prefab it yields the root.
        if (path.empty() || path == ".") return start;
        int current = start;
        size_t begin = 0;
        // "Canvas/Bar" takes "Canvas" from 0 to 6, then "Bar" from 7 to 10, and stops with begin
        // at 11. Using <= means a trailing slash adds one more step, which looks for a child with
        // an empty name.
        while (begin <= path.size()) {
            size_t end = path.find('/', begin);
            if (end == std::string::npos) end = path.size();
            current = FindChild(current, path.substr(begin, end - begin));
            if (current < 0) return -1;
            begin = end + 1;
        }
        return current;
    }

    // Objects of the scope start at `first` and run to the end of the array, since this is called
    // right after they were added. The range also covers nested prefabs.
    void ResolveScope(int scope, int first, const std::string& file) {
        for (size_t i = first; i < plan_.objects.size(); ++i) {
            for (PlannedComponent& component : plan_.objects[i].components) {
                for (PlannedField& field : component.fields) {
                    // Nested objects may hold fields of either file: the inner prefab's own,
                    // already resolved, and overrides written by this one. The scope tells them
                    // apart.
                    if (field.scope == scope) ResolveValue(field.value, scope, file, field.pointer);
                }
            }
        }
    }

    // Only objects can be references; plain numbers and strings are passed over without
    // making their pointers, which a terrain's height grid has by the hundred thousand.
    void ResolveValue(json& value, int scope, const std::string& file, const std::string& pointer) {
        if (value.is_array()) {
            for (size_t i = 0; i < value.size(); ++i) {
                if (value[i].is_structured())
                    ResolveValue(value[i], scope, file, pointer + "/" + std::to_string(i));
            }
            return;
        }
        if (!value.is_object()) return;
        // A reference is not searched any deeper. An object with "prefab" beside other keys is
        // treated as ordinary data, and its members are searched.
        if (value.contains(scene_refs::kRef)) {
            ResolveReference(value, scope, file, pointer);
        } else if (value.contains(scene_refs::kPrefab) && value.size() == 1) {
            NoteTemplate(value, file, pointer);
        } else {
            for (auto& [key, member] : value.items()) {
                if (member.is_structured())
                    ResolveValue(member, scope, file, pointer + "/" + EscapePointerToken(key));
            }
        }
    }

    void ResolveReference(json& value, int scope, const std::string& file,
                          const std::string& pointer) {
        if (value.contains(scene_refs::kIndex)) return;  // resolved in an inner scope already
        const json& path = value[scene_refs::kRef];
        if (!path.is_string()) Fail(file, pointer + "/ref", "a reference path must be a string");
        // The scope's root, not the object holding the field, is the start, so a path reads the
        // same from anywhere in its file.
        int target = FindPath(path.get<std::string>(), scopes_[scope].root);
        if (target < 0) {
            Fail(file, pointer, "unresolved reference \"" + path.get<std::string>() + "\"");
        }
        // The index counts through the whole plan, not from the prefab's root. The path stays
        // beside it.
        value[scene_refs::kIndex] = target;
    }

    void NoteTemplate(const json& value, const std::string& file, const std::string& pointer) {
        const json& name = value[scene_refs::kPrefab];
        if (!name.is_string()) Fail(file, pointer + "/prefab", "a prefab name must be a string");
        std::string prefab = name.get<std::string>();
        // Loading it here proves it exists and warms the cache for the main thread. A prefab
        // may name itself as a template (a spawner that clones its own kind).
        std::shared_ptr<const FileDesc> found = prefabs_(prefab);
        if (!found) Fail(file, pointer, "no prefab \"" + prefab + "\"");
        // A linear search keeps each name once, in the order first met.
        if (std::find(plan_.templates.begin(), plan_.templates.end(), prefab) ==
            plan_.templates.end()) {
            plan_.templates.push_back(prefab);
        }
    }

    // Held by reference, so the source must outlive the builder; the two functions below use the
    // builder only within one expression.
    const PrefabSource& prefabs_;
    ScenePlan plan_;
    // Child indices of each object, at the same position as in plan_.objects.
    std::vector<std::vector<int>> children_;
    // Indices of the objects without a parent, where scene paths begin.
    std::vector<int> roots_;
    std::vector<Scope> scopes_;
    std::vector<std::string> stack_;
};

}  // namespace

ScenePlan BuildScenePlan(const FileDesc& scene, const PrefabSource& prefabs) {
    return PlanBuilder(prefabs).BuildScene(scene);
}

ScenePlan BuildPrefabPlan(const std::string& prefab, const PrefabSource& prefabs) {
    return PlanBuilder(prefabs).BuildPrefab(prefab);
}

}  // namespace lintas
