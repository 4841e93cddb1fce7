// Declares the stop sensors (passengers and cargo) to the type registry; the ferry sensor is
// the world subsystem's. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterStopSensorTypes(TypeRegistry& registry);

}  // namespace lintas
