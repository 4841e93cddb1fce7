/*
 * Steps through the transform tree from a stop's marker up to its group, then down to the group's
 * second child, handing null on so that a sensor can chain both calls unchecked.
 */
#include "trip/stop_layout.h"

#include "platform/core/transform.h"

namespace lintas {

GameObject* StopGroupOf(const GameObject& marker) {
    Transform* parent = marker.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

GameObject* ProvidedBy(const Ref<GameObject>& group) {
    Transform* provided = group ? group->transform().GetChild(1) : nullptr;
    return provided ? &provided->gameObject() : nullptr;
}

}  // namespace lintas
