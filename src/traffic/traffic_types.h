// Declares the traffic subsystem's classes to the type registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterTrafficTypes(TypeRegistry& registry);

}  // namespace lintas
