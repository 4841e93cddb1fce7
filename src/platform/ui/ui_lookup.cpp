// Fast UI component lookups (see ui_lookup.h).
#include "platform/ui/ui_lookup.h"

#include <unordered_map>

#include "platform/ui/graphic.h"

namespace lintas {

// Runs the dynamic_cast once per component class and keeps the answer, so later components of that
// class need only a map lookup.
Graphic* AsGraphic(Component& c) {
    static std::unordered_map<const TypeInfo*, bool> isGraphic;
    auto [it, added] = isGraphic.try_emplace(&c.type(), false);
    if (added) it->second = dynamic_cast<Graphic*>(&c) != nullptr;
    return it->second ? static_cast<Graphic*>(&c) : nullptr;
}

}  // namespace lintas
