// Declarations of the media components for scene files and the console.
#pragma once

namespace lintas {

class TypeRegistry;
void RegisterMediaTypes(TypeRegistry& registry);

}  // namespace lintas
