// The camera and map classes, declared to the registry so scenes and the console reach them.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace lintas
