// event_binding.h - a list of calls stored in scene data, run when a UI event fires (a
// button's click): each calls an operation of a component on a target object, with an
// optional argument of the operation's kind. Depends on: core (registry.h, field_codec.h).
//
// Scene files write it as
//   [{"target": {"ref": "Menu"}, "component": "MenuManager", "method": "GantiScenePlay",
//     "arg": "Play"}]
// and code may add listeners of its own beside the stored calls.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_codec.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace lintas {

struct PersistentCall {
    Ref<GameObject> target;
    std::string component;  // class name of the component on the target
    std::string method;     // declared operation of that class
    ArgKind argKind = ArgKind::None;
    nlohmann::json argument;  // int, float, bool or string; null for none and for objects
    Ref<Object> objectArgument;

    // Runs the call. A target destroyed since is skipped quietly; a missing component or an
    // operation that refuses the argument is logged as a warning.
    void Invoke() const;
};

class EventBinding {
public:
    EventBinding() = default;
    // A copy (a cloned button) takes the stored calls only: listeners belong to the code that
    // added them, on the original.
    EventBinding(const EventBinding& other) : calls_(other.calls_) {}
    EventBinding& operator=(const EventBinding& other) {
        calls_ = other.calls_;
        listeners_.clear();
        return *this;
    }
    EventBinding(EventBinding&&) = default;
    EventBinding& operator=(EventBinding&&) = default;

    // Stored calls first, in order, then listeners in the order they were added.
    void Invoke() const;

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Listeners only; the stored calls belong to the scene.
    void RemoveAllListeners() { listeners_.clear(); }

    [[nodiscard]] const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    void SetPersistentCalls(std::vector<PersistentCall> calls) { calls_ = std::move(calls); }
    [[nodiscard]] int GetPersistentEventCount() const { return static_cast<int>(calls_.size()); }

private:
    std::vector<PersistentCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

// Decoding checks the target object, its component, the operation and the argument's kind,
// so a bad binding fails the scene load instead of a click. Clones point at their own tree.
template <>
struct FieldCodec<EventBinding> {
    static nlohmann::json Encode(const EventBinding& binding);
    static std::string Decode(const nlohmann::json& j, EventBinding& out);
    static void Remap(EventBinding& binding, const CloneMap& map);
};

}  // namespace lintas
