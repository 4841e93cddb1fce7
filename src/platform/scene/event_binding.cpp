// event_binding.cpp - stored calls through the type registry.
#include "platform/scene/event_binding.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace lintas {
namespace {

// Reads, runs, writes and remaps the calls stored in a binding. Decode passes each JSON entry to
// DecodeCall, which resolves the target and checks the operation, so that Invoke later needs only
// the target handle and two names. An object argument is kept as a handle and any other as raw
// JSON, which ArgumentOf turns into an Arg at each call. Encode writes the handles back as object
// paths, and Remap moves them to the clones.
Arg ArgumentOf(const PersistentCall& call) {
    switch (call.argKind) {
        case ArgKind::None:
            return {};
        case ArgKind::Object:
            return call.objectArgument.get();
        default: {
            std::string unused;
            return TypeRegistry::ArgFromJson(call.argument, call.argKind, unused);
        }
    }
}

// Returns an empty string on success, else the complaint. It fills call as it goes, so after an
// error call may be half filled and must be dropped, as Decode does with its whole list.
std::string DecodeCall(const nlohmann::json& j, PersistentCall& call) {
    if (!j.is_object()) return "expected a call {target, component, method[, arg]}";
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        // A misspelt key, such as "args", is an error here instead of an argument silently lost.
        if (key != "target" && key != "component" && key != "method" && key != "arg") {
            return fmt::format("unknown key \"{}\" in a call", key);
        }
    }
    if (!j.contains("target") || !j["target"].is_string()) return "a call needs a target object";
    if (!j.contains("component") || !j["component"].is_string()) return "a call needs a component";
    if (!j.contains("method") || !j["method"].is_string()) return "a call needs a method";
    call.component = j["component"].get<std::string>();
    call.method = j["method"].get<std::string>();

    std::string targetPath = j["target"].get<std::string>();
    GameObject* target = ResolveObjectPath(targetPath);
    if (!target) return fmt::format("no object at '{}'", targetPath);
    call.target = target;
    Component* component = target->GetComponentByTypeName(call.component);
    if (!component) return fmt::format("'{}' has no component {}", targetPath, call.component);
    const OperationInfo* operation = component->type().FindOperation(call.method);
    if (!operation) return fmt::format("{} has no operation '{}'", call.component, call.method);

    call.argKind = operation->arg;
    // An explicit null counts as no argument.
    bool hasArg = j.contains("arg") && !j["arg"].is_null();
    if (call.argKind == ArgKind::None) {
        if (hasArg) return fmt::format("{} takes no argument", call.method);
        return {};
    }
    // Only an object argument may be left out; it then goes to ArgFromJson as a null JSON value.
    if (!hasArg && call.argKind != ArgKind::Object) {
        return fmt::format("{} needs an argument", call.method);
    }
    std::string error;
    // For the plain kinds this conversion is only a check: the Arg is discarded and the JSON is
    // stored.
    Arg arg = TypeRegistry::ArgFromJson(hasArg ? j["arg"] : nlohmann::json(), call.argKind, error);
    if (!error.empty()) return fmt::format("{}: {}", call.method, error);
    if (call.argKind == ArgKind::Object) {
        call.objectArgument = std::get<Object*>(arg);
    } else {
        call.argument = j["arg"];
    }
    return {};
}

}  // namespace

void PersistentCall::Invoke() const {
    GameObject* object = target.get();
    if (!object) return;
    // Only the class name is stored, so the component is looked up anew at each call, and one
    // removed since decoding ends in the warning below.
    Component* receiver = object->GetComponentByTypeName(component);
    if (!receiver) {
        Log::Warning(
            fmt::format("'{}' has no component {} for {}", object->name(), component, method));
        return;
    }
    std::string error;
    TypeRegistry::Call(*receiver, method, ArgumentOf(*this), error);
    if (!error.empty()) Log::Warning(fmt::format("{}.{}: {}", component, method, error));
}

void EventBinding::Invoke() const {
    // Copies: a call may load a scene or change this binding's listeners.
    std::vector<PersistentCall> calls = calls_;
    for (const PersistentCall& call : calls) call.Invoke();
    std::vector<std::function<void()>> listeners = listeners_;
    for (const auto& listener : listeners) listener();
}

nlohmann::json FieldCodec<EventBinding>::Encode(const EventBinding& binding) {
    nlohmann::json list = nlohmann::json::array();
    for (const PersistentCall& call : binding.persistentCalls()) {
        nlohmann::json entry = {
            {"target", call.target ? nlohmann::json(ObjectPath(*call.target)) : nlohmann::json()},
            {"component", call.component},
            {"method", call.method}};
        if (call.argKind == ArgKind::Object) {
            Object* arg = call.objectArgument.get();
            auto* asObject = dynamic_cast<GameObject*>(arg);
            auto* asComponent = dynamic_cast<Component*>(arg);
            // A component is written as the path of the object it sits on, because ObjectPath
            // names objects.
            if (asComponent) asObject = &asComponent->gameObject();
            entry["arg"] = asObject ? nlohmann::json(ObjectPath(*asObject)) : nlohmann::json();
        } else if (call.argKind != ArgKind::None) {
            entry["arg"] = call.argument;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

std::string FieldCodec<EventBinding>::Decode(const nlohmann::json& j, EventBinding& out) {
    if (!j.is_array()) return "expected a list of calls";
    // Decoded into a list of its own, so one bad call leaves out as it was. The index in the
    // message counts from 0: a fault in the second entry reads "call 1: ...".
    std::vector<PersistentCall> calls(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        std::string error = DecodeCall(j[i], calls[i]);
        if (!error.empty()) return fmt::format("call {}: {}", i, error);
    }
    out.SetPersistentCalls(std::move(calls));
    return {};
}

// Handles found in the map move to the clone; those to objects outside the cloned tree are not in
// it and keep pointing at the same object. Target and argument are looked up separately, so one
// may move while the other stays.
void FieldCodec<EventBinding>::Remap(EventBinding& binding, const CloneMap& map) {
    std::vector<PersistentCall> calls = binding.persistentCalls();
    for (PersistentCall& call : calls) {
        if (auto it = map.find(call.target.get()); it != map.end()) {
            call.target = static_cast<GameObject*>(it->second);
        }
        if (auto it = map.find(call.objectArgument.get()); it != map.end()) {
            call.objectArgument = it->second;
        }
    }
    binding.SetPersistentCalls(std::move(calls));
}

}  // namespace lintas
