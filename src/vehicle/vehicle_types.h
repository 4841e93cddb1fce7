// Declares the player vehicle's add-on components to the registry (scene files, prefabs,
// calls by name, the console). Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& registry);

}  // namespace lintas
