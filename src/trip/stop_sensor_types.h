// Declares the stop sensors (passengers and cargo) to the type registry; the ferry sensor is
// the world subsystem's. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

class GameManager;

void RegisterStopSensorTypes(TypeRegistry& registry);
// GameManager's fields and buttons for the stops.
void RegisterStopFields(ClassBuilder<GameManager>& builder);

}  // namespace lintas
