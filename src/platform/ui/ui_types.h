// Declares the UI classes, their fields and operations to the registry, so scene files can
// build UI trees and the console can read and set them. Called by the app and by tests.
// Depends on core/registry.h.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace lintas
