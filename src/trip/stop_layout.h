// The layout every stop shares: its marker trigger is a child of a group whose child with
// index 1 is what the stop provides (passengers, cargo). Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

// The object whose child `marker` is; null for a root.
GameObject* StopGroupOf(const GameObject& marker);
// Child 1 of the group: what the stop provides; null when the group or the child is missing.
GameObject* ProvidedBy(const Ref<GameObject>& group);

}  // namespace lintas
