// The ad components' declarations. Depends on core's registry.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterAdsTypes(TypeRegistry& registry);

}  // namespace lintas
