// Shows or hides one of the trip scene's objects, when the scene has it.
#pragma once

#include "platform/core/object.h"

namespace lintas {

inline void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace lintas
