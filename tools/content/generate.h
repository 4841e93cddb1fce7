// The generation steps the build runs, each writing one part of the content folder from the
// hand-written descriptions in assets/. A step that fails logs why and returns false.
// Depends on every generator of this folder.
#pragma once

#include <filesystem>
#include <string>

namespace lintas::content {

struct GenerateOptions {
    std::filesystem::path assets;  // the repository's assets/ folder
    std::filesystem::path out;     // the content folder in the build directory
    int threads = 2;
};

// scenes/<Scene>.scene.json and their meshes under terrain/, the model map PetaJawa.prefab.json,
// and world.json with the city anchors.
bool GenerateTerrain(const GenerateOptions& options);
// scenes/Vehicle<i>.prefab.json and their meshes under vehicles/, liveries, engine loops,
// every materials/<Name>.material.json and garage.json.
bool GenerateVehicles(const GenerateOptions& options);
// The shared textures and sounds.
bool GenerateMedia(const GenerateOptions& options);

}  // namespace lintas::content
