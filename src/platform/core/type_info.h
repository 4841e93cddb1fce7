// What the engine knows about a component class: its name, which per-frame hooks it
// overrides (so only those are dispatched), how to create it, and the fields and operations
// it declares for calls by name. One TypeInfo per C++ class, reached through TypeOf<T>();
// registry.h fills in names, fields and operations. Depends on nlohmann-json.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/routine.h"

namespace lintas {

class Object;
class Component;

// Originals to their clones, for remapping references inside a cloned tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

enum HookFlags : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

// The one argument an operation may take.
enum class ArgKind { None, Int, Float, Bool, String, Object };

// An argument value for a call by name; the Object* is only valid within the frame.
using Arg = std::variant<std::monostate, int, float, bool, std::string, Object*>;

struct FieldInfo {
    std::string name;
    std::string typeName;
    std::function<nlohmann::json(const Component&)> get;
    // Returns an empty string on success, else what was wrong with the value.
    std::function<std::string(Component&, const nlohmann::json&)> set;
    std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Runs the operation; the result is null for operations that return nothing. Sets
    // `error` (and does not run) when the argument does not fit.
    std::function<nlohmann::json(Component&, const Arg& arg, std::string& error)> call;
    // Set for routine operations: makes the routine, which Component::StartCoroutine(name)
    // and calls by name start on the component.
    std::function<Routine(Component&, const Arg& arg, std::string& error)> makeRoutine;
};

struct TypeInfo {
    std::string name;  // the registered class name; the compiler's name until registered
    bool registered = false;
    std::uint32_t hooks = 0;
    const TypeInfo* base = nullptr;  // registered base class whose declarations are inherited
    std::function<std::unique_ptr<Component>()> create;  // empty when not default-constructible
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    // Own declarations first, then the base chain's.
    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view opName) const;
    // Every declared field, base classes first.
    std::vector<const FieldInfo*> AllFields() const;
    bool IsA(const TypeInfo& other) const;
};

template <class T>
constexpr std::uint32_t HooksOf() {
    std::uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        h |= kHookLateUpdate;
    return h;
}

// The TypeInfo of T, made on first use with its hooks and factory.
template <class T>
TypeInfo& TypeOf() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = typeid(T).name();
        t.hooks = HooksOf<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        return t;
    }();
    return info;
}

}  // namespace lintas
