// Declares the physics components for calls by name, scene files and cloning.
// Depends on core/registry.h.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace lintas
