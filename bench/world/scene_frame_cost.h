// A generated scene stepped in a headless runtime as a trip steps its frames: the main
// thread's CPU time a frame. The scenery benchmarks compare one scene with and without what
// they measure. Depends on the app's Runtime.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace lintas {

class Runtime;

// Writes `scene` as `name` into a temporary content folder, loads it, steps 60 frames to
// settle, calls `settled` (to count what is in view, say), then times `frames` frames.
// Returns the main-thread CPU seconds a frame. The folder is removed afterwards.
double SceneFrameCpuSeconds(const std::string& name, const nlohmann::json& scene, int frames,
                            const std::function<void(Runtime&)>& settled = {});

}  // namespace lintas
