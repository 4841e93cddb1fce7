// Where the game's read-only files live. An installed game finds them beside its executable
// (<prefix>/bin/lintas reads <prefix>/share/lintas/content and .../assets), whatever the
// working folder; a game run from its build tree uses the build's generated content and the
// source tree's hand-written assets. Depends on SDL (the executable's folder).
#pragma once

#include <filesystem>

namespace lintas {

struct GameFiles {
    std::filesystem::path content;  // generated scenes, meshes, textures, sounds, settings
    std::filesystem::path assets;   // the map of Java, layouts, fixture scenes

    // Decided once, at the first call.
    [[nodiscard]] static const GameFiles& Get();
    // The installed layout below `prefix`, when it is complete there.
    [[nodiscard]] static bool InstalledAt(const std::filesystem::path& prefix, GameFiles& out);
};

}  // namespace lintas
