// Declares the vehicle's door parts to the type registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterDoorPartTypes(TypeRegistry& registry);

}  // namespace lintas
