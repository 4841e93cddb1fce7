// Declarations of the controls and wheel set-up pages' components. Depends on core's registry.
#pragma once

namespace lintas {

class TypeRegistry;
void RegisterControlsPageTypes(TypeRegistry& registry);

}  // namespace lintas
