// Declares the driving trip's components to the registry (scene files, button bindings, the
// console). Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterTripTypes(TypeRegistry& registry);

}  // namespace lintas
