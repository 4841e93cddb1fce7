// Declarations of the playback components for scene files and the console.
#pragma once

namespace lintas {

class TypeRegistry;
void RegisterPlaybackTypes(TypeRegistry& registry);

}  // namespace lintas
