// scene_builder.cpp - objects first (so references may point forward), then fields.
#include "platform/scene/scene_builder.h"

#include <algorithm>

#include "platform/core/field_codec.h"
#include "platform/core/registry.h"

namespace lintas {
namespace {

// Turns a scene plan into live objects in small steps, so that a caller can spread the work over
// several calls. Step makes two passes over the plan: the first creates each object with its
// parent, transform and components, the second sets the component fields, and a last step restores
// the names. objects_ keeps plan order, so one index serves both the plan and the live objects. A
// LoadFailure thrown on the way ends in Step and is kept in error_.
Vector3 ToVector(const std::array<float, 3>& v) {
    return {v[0], v[1], v[2]};
}

// Three numbers are Euler angles; otherwise r must hold the four parts of a quaternion, which is
// normalized because numbers from a file may not have unit length.
Quaternion ToRotation(const std::vector<float>& r) {
    if (r.size() == 3) return Quaternion::Euler(r[0], r[1], r[2]);
    return Quaternion(r[0], r[1], r[2], r[3]).normalized();
}

void ApplyTransform(const TransformDesc& desc, Transform& transform) {
    if (desc.position) transform.SetLocalPosition(ToVector(*desc.position));
    if (desc.rotation) transform.SetLocalRotation(ToRotation(*desc.rotation));
    if (desc.scale) transform.SetLocalScale(ToVector(*desc.scale));
}

}  // namespace

const TypeInfo* SceneBuilder::FindClass(const std::string& name) {
    // Filled on first use, so a class registered after that is not found by this builder.
    if (classes_.empty()) {
        for (const TypeInfo* type : TypeRegistry::Global().types()) classes_[type->name] = type;
    }
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

// The registry reads references as object paths; the plan already knows which object each
// one means, so it is written as that object's full path.
nlohmann::json SceneBuilder::BindReferences(const nlohmann::json& value,
                                            const PlannedField& field) {
    if (value.is_array()) {
        nlohmann::json bound = nlohmann::json::array();
        for (const auto& item : value) bound.push_back(BindReferences(item, field));
        return bound;
    }
    if (!value.is_object()) return value;
    if (value.contains(scene_refs::kIndex)) return ReferencePath(value, field);
    // Only an object with the prefab key alone stands for a template; with more keys it is plain
    // data and is bound key by key below.
    if (value.contains(scene_refs::kPrefab) && value.size() == 1) {
        GameObject* original = templates_(value[scene_refs::kPrefab].get<std::string>());
        return ObjectPath(*original);
    }
    nlohmann::json bound = nlohmann::json::object();
    for (const auto& item : value.items()) bound[item.key()] = BindReferences(item.value(), field);
    return bound;
}

nlohmann::json SceneBuilder::ReferencePath(const nlohmann::json& ref, const PlannedField& field) {
    GameObject& target = *objects_[ref[scene_refs::kIndex].get<size_t>()];
    if (ref.contains(scene_refs::kComponent)) {
        const nlohmann::json& className = ref[scene_refs::kComponent];
        if (!className.is_string() ||
            !target.GetComponentByTypeName(className.get<std::string>())) {
            throw LoadFailure{LoadError{field.file, field.pointer,
                                        "object \"" + ref[scene_refs::kRef].get<std::string>() +
                                            "\" has no component " + className.dump()}};
        }
    }
    std::string path = ObjectPath(target);
    // Remembered as a pair so that InFileTerms can turn the bound path back into the written one.
    boundPaths_.emplace_back(path, ref[scene_refs::kRef].get<std::string>());
    return path;
}

// A codec's complaint names the stand-in path; say it with the path the file wrote.
std::string SceneBuilder::InFileTerms(std::string problem) const {
    // Longest first: "Level/#1" must not eat the start of "Level/#12".
    auto paths = boundPaths_;
    std::sort(paths.begin(), paths.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [bound, written] : paths) {
        for (size_t at = problem.find(bound); at != std::string::npos;
             at = problem.find(bound, at + written.size())) {
            // With "Level/#12" bound for "Menu", the text "'Level/#12' has no component X" becomes
            // "'Menu' has no component X". The search goes on behind the inserted text, so a
            // written path that contains the bound one is not replaced again.
            problem.replace(at, bound.size(), written);
        }
    }
    return problem;
}

SceneBuilder::SceneBuilder(std::shared_ptr<const ScenePlan> plan, World& world, Scene& scene,
                           TemplateSource templates, Transform* rootParent)
    : plan_(std::move(plan)),
      world_(world),
      scene_(scene),
      templates_(std::move(templates)),
      rootParent_(rootParent) {
    objects_.reserve(plan_->objects.size());
}

float SceneBuilder::progress() const {
    if (phase_ == Phase::Done) return 1.f;
    size_t total = plan_->objects.size() * 2 + 1;
    // Each object counts once per pass, plus one for the last step. With 4 objects the total is 9:
    // two created gives 2/9, and fields set on three gives (4 + 3)/9.
    size_t done = phase_ == Phase::Create ? cursor_ : plan_->objects.size() + cursor_;
    return static_cast<float>(done) / static_cast<float>(total);
}

bool SceneBuilder::Advance(Clock::time_point deadline) {
    do {
        // One step runs even when the deadline has passed, so each call moves the build forward.
        Step();
    } while (phase_ != Phase::Done && Clock::now() < deadline);
    return phase_ == Phase::Done;
}

bool SceneBuilder::Advance(size_t steps) {
    do {
        Step();
    } while (phase_ != Phase::Done && --steps > 0);
    return phase_ == Phase::Done;
}

void SceneBuilder::CreateAllObjects() {
    while (phase_ == Phase::Create) Step();
}

void SceneBuilder::Step() {
    try {
        if (phase_ == Phase::Create) {
            if (cursor_ < plan_->objects.size()) {
                CreateObject(plan_->objects[cursor_++]);
                return;
            }
            // There is no return here: the step that finds nothing left to create goes on to the
            // first object's fields, or for an empty plan straight to Done.
            phase_ = Phase::Fields;
            cursor_ = 0;
        }
        if (phase_ == Phase::Fields) {
            if (cursor_ < plan_->objects.size()) {
                ApplyFields(cursor_++);
                return;
            }
            RestoreNames();
            phase_ = Phase::Done;
        }
    } catch (const LoadFailure& failure) {
        // Done also ends a failed build, so that the loops stop; error_ is what tells it from a
        // success.
        error_ = failure.error;
        phase_ = Phase::Done;
    }
}

void SceneBuilder::CreateObject(const PlannedObject& planned) {
    // Until the fields are set every object goes by its index, so the path a reference is
    // bound by names exactly one object even where siblings share a name.
    std::string stand_in = "#" + std::to_string(objects_.size());
    GameObject* object = world_.CreateGameObject(stand_in, &scene_);
    objects_.push_back(object);
    object->SetTag(planned.tag);
    object->SetLayer(planned.layer);
    object->SetActive(planned.active);
    // The parent's index must be lower than this object's, since only objects created so far are
    // in objects_. A negative index marks a root, which goes under rootParent_ if there is one.
    Transform* parent = planned.parent >= 0 ? &objects_[planned.parent]->transform() : rootParent_;
    if (parent) object->transform().SetParent(parent, false);
    ApplyTransform(planned.transform, object->transform());
    for (const PlannedComponent& component : planned.components) {
        const TypeInfo* type = FindClass(component.className);
        if (!type) {
            throw LoadFailure{LoadError{component.file, component.pointer + "/class",
                                        "unknown class \"" + component.className + "\""}};
        }
        Component* made = object->AddComponent(*type);
        if (!made) {
            throw LoadFailure{
                LoadError{component.file, component.pointer + "/class",
                          "class \"" + component.className + "\" cannot be created from a scene"}};
        }
        made->SetEnabled(component.enabled);
    }
}

void SceneBuilder::RestoreNames() {
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->SetName(plan_->objects[i].name);
}

void SceneBuilder::ApplyFields(size_t index) {
    const PlannedObject& planned = plan_->objects[index];
    GameObject& object = *objects_[index];
    // Components were added in plan order, after the Transform every object carries.
    const auto& made = object.components();
    // With a Transform and two planned components, made holds 3 and offset is 1, so planned
    // component 0 is made[1].
    size_t offset = made.size() - planned.components.size();
    for (size_t i = 0; i < planned.components.size(); ++i) {
        for (const PlannedField& field : planned.components[i].fields) {
            ApplyField(*made[offset + i], field);
        }
    }
}

void SceneBuilder::ApplyField(Component& component, const PlannedField& field) {
    const FieldInfo* info = component.type().FindField(field.name);
    if (!info) {
        throw LoadFailure{LoadError{
            field.file, field.pointer,
            "class \"" + component.type().name + "\" has no field \"" + field.name + "\""}};
    }
    // Cleared for each field, so that a complaint is translated only with the paths bound for this
    // one; BindReferences fills the list again before set runs.
    boundPaths_.clear();
    std::string problem = info->set(component, BindReferences(field.value, field));
    if (!problem.empty()) {
        throw LoadFailure{LoadError{field.file, field.pointer, InFileTerms(std::move(problem))}};
    }
}

}  // namespace lintas
