// Animator's fields (its states travel in scene files) and its operations by name.
#include "platform/anim/anim_types.h"

#include "platform/anim/animation_codecs.h"
#include "platform/anim/animator.h"

namespace lintas {

void RegisterAnimTypes(TypeRegistry& registry) {
    registry.Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("defaultState", &Animator::defaultState)
        .Field("holdWhenUnseen", &Animator::holdWhenUnseen)
        .Operation("Play", &Animator::Play);
}

}  // namespace lintas
