// The class registry, access to fields and operations by name, object paths and core's own
// class declarations.
#include "platform/core/registry.h"

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {

// ---- object paths -----------------------------------------------------------------------

std::string ObjectPath(const GameObject& object) {
    std::vector<const std::string*> names;
    // Collected from the object up to its root, then read backwards below: Lamp under Room in
    // scene Town gives "Town/Room/Lamp".
    for (const Transform* t = &object.transform(); t; t = t->parent()) names.push_back(&t->name());
    std::string path = object.scene() ? object.scene()->name() : std::string();
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        path += '/';
        path += **it;
    }
    return path;
}

// Reverses ObjectPath. "Town/Room/Lamp/Bulb" splits into scene "Town", root "Room" and
// "Lamp/Bulb", which is looked up below the root. Null comes back when there is no world, no slash
// or a part that is not found.
GameObject* ResolveObjectPath(std::string_view path) {
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return nullptr;
    Scene* scene = world->FindScene(path.substr(0, slash));
    if (!scene) return nullptr;
    std::string_view rest = path.substr(slash + 1);
    slash = rest.find('/');
    GameObject* root = scene->FindRoot(rest.substr(0, slash));
    // With no second slash the path names the root itself; substr above then took the whole rest,
    // because npos as a length means up to the end.
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(rest.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
}

// Returns an empty string on success. Every element is checked before the first write, so a
// rejected list leaves out as it was; out must have room for n floats.
std::string detail::DecodeFloats(const nlohmann::json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return fmt::format("expected a list of {} numbers", n);
    for (std::size_t i = 0; i < n; ++i)
        if (!j[i].is_number()) return fmt::format("expected a list of {} numbers", n);
    for (std::size_t i = 0; i < n; ++i) out[i] = j[i].get<float>();
    return {};
}

// ---- registry ---------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Global() {
    // Built on first use, so it is ready whichever module registers first.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = byName_.find(name);
    if (it == byName_.end()) {
        Log::Warning(fmt::format("No component class is named '{}'", name));
        return nullptr;
    }
    return it->second;
}

std::vector<const TypeInfo*> TypeRegistry::types() const {
    std::vector<const TypeInfo*> out;
    // The map is ordered by name, so the list is alphabetical.
    for (auto& [name, info] : byName_) out.push_back(info);
    return out;
}

// Either step may fail with its own warning: Find for an unknown name, the object for a class
// without a factory.
Component* TypeRegistry::AddComponent(GameObject& object, std::string_view className) const {
    const TypeInfo* type = Find(className);
    return type ? object.AddComponent(*type) : nullptr;
}

// The JSON null returned on failure can also be a field's real value, so callers tell them apart
// by error, which is written only on failure.
nlohmann::json TypeRegistry::GetField(const Component& c, std::string_view field,
                                      std::string& error) {
    const FieldInfo* f = c.type().FindField(field);
    if (!f) {
        error = fmt::format("{} has no field '{}'", c.type().name, field);
        return nullptr;
    }
    return f->get(c);
}

std::string TypeRegistry::SetField(Component& c, std::string_view field,
                                   const nlohmann::json& value) {
    const FieldInfo* f = c.type().FindField(field);
    if (!f) return fmt::format("{} has no field '{}'", c.type().name, field);
    // The decoder's message lacks context, so the class and field names are put in front; an empty
    // result means the value was set.
    std::string error = f->set(c, value);
    if (!error.empty()) return fmt::format("{}.{}: {}", c.type().name, field, error);
    return {};
}

// Pass error in empty: an operation that takes an argument is not run if the text is already set.
// For a routine, the call starts it on the component and returns null at once.
nlohmann::json TypeRegistry::Call(Component& c, std::string_view operation, const Arg& arg,
                                  std::string& error) {
    const OperationInfo* op = c.type().FindOperation(operation);
    if (!op) {
        error = fmt::format("{} has no operation '{}'", c.type().name, operation);
        return nullptr;
    }
    return op->call(c, arg, error);
}

// Cases that return have converted the value; those that break share the "does not fit" error at
// the end. The returned Arg is then empty, which is also the normal result for None, so error must
// be checked.
Arg TypeRegistry::ArgFromJson(const nlohmann::json& value, ArgKind kind, std::string& error) {
    switch (kind) {
        case ArgKind::None:
            return {};
        case ArgKind::Bool:
            if (value.is_boolean()) return value.get<bool>();
            break;
        case ArgKind::Int:
            // Only JSON integers pass here, so 2.0 is refused, whereas the Float case takes both 2
            // and 2.0.
            if (value.is_number_integer()) return value.get<int>();
            break;
        case ArgKind::Float:
            if (value.is_number()) return value.get<float>();
            break;
        case ArgKind::String:
            if (value.is_string()) return value.get<std::string>();
            break;
        case ArgKind::Object:
            // The cast picks the object alternative of Arg, so a JSON null arrives as a null
            // object pointer rather than an empty argument.
            if (value.is_null()) return static_cast<Object*>(nullptr);
            if (value.is_string()) {
                if (GameObject* go = ResolveObjectPath(value.get<std::string>()))
                    return static_cast<Object*>(go);
                // Returns with its own message, as the value has the right type and only the
                // lookup failed.
                error = fmt::format("no object at '{}'", value.get<std::string>());
                return {};
            }
            break;
    }
    error = fmt::format("argument {} does not fit", value.dump());
    return {};
}

// These are properties rather than fields, so a write by name goes through the setter with
// whatever work it does. The final false leaves the copy function unset, which keeps clones from
// copying the value through the registry.
void RegisterCoreTypes(TypeRegistry& registry) {
    registry.Register<Component>("Component")
        .Property("enabled", &Component::enabled, &Component::SetEnabled, false);
    // Clones copy the transform themselves; world values are for reading and the console.
    registry.Register<Transform>("Transform")
        .Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition, false)
        .Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation, false)
        .Property("localEulerAngles", &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                  false)
        .Property("localScale", &Transform::localScale, &Transform::SetLocalScale, false)
        .Property("position", &Transform::position, &Transform::SetPosition, false)
        .Property("rotation", &Transform::rotation, &Transform::SetRotation, false)
        .Property("eulerAngles", &Transform::eulerAngles, &Transform::SetEulerAngles, false);
}

}  // namespace lintas
