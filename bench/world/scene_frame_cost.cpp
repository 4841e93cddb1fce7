// See scene_frame_cost.h.
#include "scene_frame_cost.h"

#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/benchmark.h"
#include "app/runtime.h"
#include "platform/scene/scene_manager.h"

namespace lintas {

double SceneFrameCpuSeconds(const std::string& name, const nlohmann::json& scene, int frames,
                            const std::function<void(Runtime&)>& settled) {
    namespace fs = std::filesystem;
    // The process id keeps benchmarks running at the same time in separate folders; clearing first
    // drops leftovers from an earlier process that had the same id.
    const fs::path root = fs::temp_directory_path() / fmt::format("lintas_{}_bench_{}", name, ::getpid());
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    // The unnamed stream closes at the end of this statement, so the scene is flushed to disk
    // before the load reads it.
    std::ofstream(root / "scenes" / (name + ".scene.json")) << scene.dump();
    double perFrame = 0;
    {
        RuntimeConfig config;
        config.headless = true;
        config.data = root / "data";
        config.content = {root / "scenes"};
        config.finishLoadsEachFrame = true;
        // Lives in this inner block so that it is destroyed before the folder it uses is removed.
        Runtime runtime(config);
        SceneManager::LoadScene(name);
        for (int i = 0; i < 60; ++i) runtime.Step();  // loaded, started, playing
        if (settled) settled(runtime);
        const double start = ThreadCpuMs();
        for (int i = 0; i < frames; ++i) runtime.Step();
        // Milliseconds to seconds, then the mean: 1200 ms over 600 frames gives 0.002. `frames` is
        // the divisor, so it must be above zero.
        perFrame = (ThreadCpuMs() - start) * 1e-3 / frames;
    }
    fs::remove_all(root);
    return perFrame;
}

}  // namespace lintas
