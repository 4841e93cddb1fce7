// Declares the animation module's classes to the type registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace lintas
