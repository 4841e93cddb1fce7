// GameManager's copies of the vehicle's fittings, declared to the registry in a file of
// their own (they need the render headers). Called by RegisterTripTypes.
// Depends on core's registry.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

class GameManager;

void RegisterFittingFields(ClassBuilder<GameManager>& builder);

}  // namespace lintas
