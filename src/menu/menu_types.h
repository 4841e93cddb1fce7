// Declares the menu's components to the registry (scene files, button bindings, console).
// Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterMenuTypes(TypeRegistry& registry);

}  // namespace lintas
