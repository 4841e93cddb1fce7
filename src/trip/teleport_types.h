// Declarations of the teleport: GameManager's teleport fields and operations, and the
// stand-alone Teleport component. Depends on core's registry.
#pragma once

#include "platform/core/registry.h"
#include "trip/game_manager.h"

namespace lintas {

void RegisterTeleportTypes(TypeRegistry& registry, ClassBuilder<GameManager>& gameManager);

}  // namespace lintas
