// Fast component lookups for the per-frame UI walks. The UI's own final classes are found by
// comparing type records (no dynamic_cast), and whether a class is a Graphic is worked out
// once per class. Layout, drawing and hit tests walk every UI object every frame, and the
// casts were most of their cost. Depends on core/object.h.
#pragma once

#include <type_traits>

#include "platform/core/object.h"

namespace lintas {

class Graphic;

// The object's first component of exactly class T (a final class), or null.
template <class T>
T* FindExact(const GameObject& object) {
    static_assert(std::is_final_v<T>, "FindExact needs a final class; use GetComponent");
    const TypeInfo* wanted = &TypeOf<T>();
    for (const auto& c : object.components()) {
        if (&c->type() == wanted) return static_cast<T*>(c.get());
    }
    return nullptr;
}

// The component as a Graphic, or null; the answer is kept per class.
Graphic* AsGraphic(Component& c);

}  // namespace lintas
