// Sends one pointer event to the components that handle it: on one object, or on the first
// object up the hierarchy that has a handler. Only active, enabled components hear events.
// Handlers may hide or destroy objects; the list is taken before the first call.
// Depends on core and pointer_events.h.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

template <class Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) out.push_back(h);
    }
    return out;
}

// The object itself or its nearest ancestor with a Handler; null if none.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (!HandlersOn<Handler>(t->gameObject()).empty()) return &t->gameObject();
    }
    return nullptr;
}

// Calls `call(handler)` on every Handler of `target`; true if there was one.
template <class Handler, class Call>
bool ExecuteOn(GameObject* target, Call call) {
    if (!target) return false;
    const std::vector<Handler*> handlers = HandlersOn<Handler>(*target);
    for (Handler* h : handlers) {
        auto* component = dynamic_cast<Component*>(h);
        if (component && component->isActiveAndEnabled()) call(*h);
    }
    return !handlers.empty();
}

// Runs the event on the nearest object up from `from` that handles it; returns that object.
template <class Handler, class Call>
GameObject* ExecuteHierarchy(GameObject* from, Call call) {
    GameObject* target = FindHandlerObject<Handler>(from);
    ExecuteOn<Handler>(target, call);
    return target;
}

}  // namespace lintas
