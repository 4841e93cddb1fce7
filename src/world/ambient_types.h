// Declares the ambient scenery (flags, city sounds, skies, labels, coins, the shader switch)
// to the type registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterAmbientTypes(TypeRegistry& registry);

}  // namespace lintas
