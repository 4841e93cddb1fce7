// The vehicle input and the HUD controls (wheel, toggles, axis buttons, pedal axes), declared
// to the registry; called by RegisterVehicleTypes. Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterVehicleHudTypes(TypeRegistry& registry);
// The wheel device; apart, as its input header and the physics headers cannot meet.
void RegisterLogitechInputType(TypeRegistry& registry);

}  // namespace lintas
