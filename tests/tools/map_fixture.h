// Loads the real map of Java from the source tree for the generator tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "worldmap/world_map.h"

namespace lintas::worldmap::testing {

// The test environment names the source tree; the path compiled in serves runs without it.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("LINTAS_SOURCE_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path(LINTAS_TOOLS_SOURCE_DIR);
}

inline const WorldMap& JavaMap() {
    static const WorldMap map = [] {
        MapLoadResult loaded = LoadWorldMap(SourceDir() / "assets" / "map.json");
        if (!loaded.map) ADD_FAILURE() << loaded.error;
        return loaded.map ? *loaded.map : WorldMap{};
    }();
    return map;
}

}  // namespace lintas::worldmap::testing
