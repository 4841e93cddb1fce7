// Declares the vehicle's lamp, strobe, flasher, wiper and door components to the type
// registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterCabPartTypes(TypeRegistry& registry);

}  // namespace lintas
