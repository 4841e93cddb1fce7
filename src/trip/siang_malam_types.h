// Declares SiangMalam to the type registry, for files that cannot include the render headers.
// Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterSiangMalam(TypeRegistry& registry);

}  // namespace lintas
