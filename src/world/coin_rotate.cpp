// coinRotate: the turn.
#include "world/coin_rotate.h"

#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lintas {

void coinRotate::Update() {
    transform().Rotate(Vector3(0.f, kDegreesPerSecond * Time::deltaTime(), 0.f));
}

}  // namespace lintas
