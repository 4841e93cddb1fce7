// Declares the waypoint mover, its paths, the walkers, the idle animals and the ticket gate
// to the type registry. Depends on registry.h.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

void RegisterPeopleTypes(TypeRegistry& registry);

}  // namespace lintas
