// Declares the profile's components to the registry (scene files, calls by name, console).
// Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterProfileTypes(TypeRegistry& registry);

}  // namespace lintas
