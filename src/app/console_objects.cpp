// The console's object ops: find, get, set and call by object path, class and name.
#include <fmt/format.h>

#include <functional>

#include "app/console.h"
#include "app/console_request.h"
#include "platform/core/field_codec.h"
#include "platform/core/registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {

using nlohmann::json;

// A parent is visited before its children, and each child's whole subtree before the next sibling.
void Walk(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), visit);
}

// Every object of the loaded scenes, inactive ones included, in scene and hierarchy order.
void ForEachObject(const std::function<void(GameObject&)>& visit) {
    for (const SceneHandle& handle : SceneManager::loadedScenes()) {
        Scene* scene = handle.get();
        // A handle may no longer lead to a scene; such a handle is skipped.
        if (!scene) continue;
        for (GameObject* root : scene->rootGameObjects()) Walk(*root, visit);
    }
}

// "active" takes the parents into account, so an object that is switched on under a hidden parent
// reads false.
json Describe(const GameObject& object) {
    const Vector3 p = object.transform().position();
    return {{"path", ObjectPath(object)},
            {"active", object.activeInHierarchy()},
            {"position", {p.x, p.y, p.z}}};
}

// The first of tag, name and component that is present decides, and the others are ignored. The
// lambdas copy the text because they outlive the local string they are built from.
std::function<bool(const GameObject&)> FindPredicate(const json& r) {
    if (r.contains("tag")) {
        std::string tag = request::String(r, "tag");
        return [tag](const GameObject& o) { return o.CompareTag(tag); };
    }
    if (r.contains("name")) {
        std::string name = request::String(r, "name");
        return [name](const GameObject& o) { return o.name() == name; };
    }
    if (r.contains("component")) {
        std::string type = request::String(r, "component");
        // Checking the class up front makes a misspelt name an error instead of an empty result
        // that looks like no match.
        if (!TypeRegistry::Global().Find(type))
            throw ConsoleError(fmt::format("no class named '{}'", type));
        return [type](const GameObject& o) { return o.GetComponentByTypeName(type) != nullptr; };
    }
    throw ConsoleError("find needs 'tag', 'name' or 'component'");
}

// Each failed lookup throws, so the reference can be used without a check and the reply says
// whether the object or the component was missing.
Component& ComponentOf(const json& r) {
    GameObject& object = request::Object(r);
    const std::string type = request::String(r, "component");
    Component* c = object.GetComponentByTypeName(type);
    if (!c) throw ConsoleError(fmt::format("'{}' has no component '{}'", ObjectPath(object), type));
    return *c;
}

// Besides giving the field's details, this serves as a check: set calls it only for the error it
// throws on an unknown name.
const FieldInfo& FieldOf(const Component& c, const std::string& field) {
    const FieldInfo* info = c.type().FindField(field);
    if (!info) throw ConsoleError(fmt::format("'{}' has no field '{}'", c.type().name, field));
    return *info;
}

// A reference to a text reads as its text, to an image as its colour; other references stay
// the object's path (or null), as their codec writes them.
json Readable(const FieldInfo& field, json value) {
    const bool isText = field.typeName == typeid(Ref<Text>).name();
    const bool isImage = field.typeName == typeid(Ref<Image>).name();
    // A null reference is not a string and passes through unchanged, as does the value of a field
    // of another type.
    if ((!isText && !isImage) || !value.is_string()) return value;
    GameObject* target = ResolveObjectPath(value.get<std::string>());
    // From here null means that the path leads nowhere or that the object there lacks the expected
    // component.
    if (!target) return nullptr;
    if (isText) {
        const Text* text = target->GetComponent<Text>();
        return text ? json(text->text()) : json(nullptr);
    }
    const Image* image = target->GetComponent<Image>();
    if (!image) return nullptr;
    const Color c = image->color();
    return {c.r, c.g, c.b, c.a};
}

// "args" is the operation's one argument, or a list of none or one.
const json* CallArgument(const json& r) {
    // 5 and [5] both give 5, while a missing key, null and [] give no argument. To pass a list as
    // the argument it must be wrapped: [[1,2]] gives [1,2]. The pointer leads into the request, so
    // it holds only as long as the request does.
    auto it = r.find("args");
    if (it == r.end() || it->is_null()) return nullptr;
    if (!it->is_array()) return &*it;
    if (it->empty()) return nullptr;
    if (it->size() > 1) throw ConsoleError("an operation takes at most one argument");
    return &(*it)[0];
}

}  // namespace

void Console::AddObjectOps() {
    ops_["find"] = [](const json& r) {
        // The predicate is built before the walk, so a bad request fails before an object is
        // visited. No match gives an empty list, not an error.
        auto matches = FindPredicate(r);
        json objects = json::array();
        ForEachObject([&](GameObject& o) {
            if (matches(o)) objects.push_back(Describe(o));
        });
        return json{{"objects", objects}};
    };
    ops_["get"] = [](const json& r) {
        Component& c = ComponentOf(r);
        const std::string name = request::String(r, "field");
        // Looked up before the read so that an unknown field gets the message naming the class,
        // and because Readable needs the field's type.
        const FieldInfo& field = FieldOf(c, name);
        std::string error;
        json value = TypeRegistry::GetField(c, name, error);
        if (!error.empty()) throw ConsoleError(error);
        return json{{"value", Readable(field, std::move(value))}};
    };
    ops_["set"] = [](const json& r) {
        Component& c = ComponentOf(r);
        const std::string name = request::String(r, "field");
        (void)FieldOf(c, name);
        const json& value = request::Required(r, "value");
        // An empty text from SetField means the value was accepted.
        if (std::string error = TypeRegistry::SetField(c, name, value); !error.empty())
            throw ConsoleError(fmt::format("{}.{}: {}", c.type().name, name, error));
        return json::object();
    };
    ops_["call"] = [](const json& r) {
        Component& c = ComponentOf(r);
        const std::string method = request::String(r, "method");
        const OperationInfo* op = c.type().FindOperation(method);
        if (!op)
            throw ConsoleError(fmt::format("'{}' has no operation '{}'", c.type().name, method));
        std::string error;
        Arg arg;
        // An argument is refused when the operation takes none. Leaving it out is an error except
        // for kinds None and Object; an Object operation is then called with a default Arg.
        if (const json* given = CallArgument(r)) {
            if (op->arg == ArgKind::None)
                throw ConsoleError(fmt::format("{} takes no argument", method));
            arg = TypeRegistry::ArgFromJson(*given, op->arg, error);
        } else if (op->arg != ArgKind::None && op->arg != ArgKind::Object) {
            error = fmt::format("{} needs an argument", method);
        }
        // Stops before the call, so an operation does not run with an argument that failed to
        // convert. It also leaves `error` empty for Call to report into.
        if (!error.empty()) throw ConsoleError(error);
        json value = TypeRegistry::Call(c, method, arg, error);
        if (!error.empty()) throw ConsoleError(error);
        return json{{"value", value}};
    };
}

}  // namespace lintas
