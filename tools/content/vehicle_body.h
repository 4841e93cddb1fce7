// The body shells of the generated vehicles, each kind shaped so it reads at a glance: the
// minibus's short nose, sloped windscreen and sliding side door; the buses' windscreens,
// pillared side windows, bumpers, mirrors, roof fittings and wheels in their arches, the
// double-decker's two decks; the truck's cab ahead of its cargo box. The livery maps once
// over each side, running from the front on the right and from the rear on the left, so a
// picture reads the right way round from both sides. Depends on vehicle_catalog.h and mesh.h.
#pragma once

#include "content/mesh.h"
#include "content/vehicle_catalog.h"

namespace lintas::content {

Mesh BuildBody(const VehicleSpec& vehicle, int index);

}  // namespace lintas::content
