// Every module's class declarations in one call, so scene files, the console and calls by name
// know them all. Depends on the Register...Types function of each module the app links.
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterAllTypes(TypeRegistry& registry);

}  // namespace lintas
