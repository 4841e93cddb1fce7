// Walkers and animals near the player: 300 of the generated figures (pedestrians walking
// their pavement loops, cows walking a pasture, goats and chickens picking animations) in one
// scene with a camera on them, stepped as a trip steps its frames. The figure is the main
// thread's CPU time a frame with them, less the same frame without them; the goal is 1 ms.
// Depends on the app's Runtime, the content library's figure generators and the content
// folder the build generates (the figures' meshes).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/runtime.h"
#include "content/figure_models.h"
#include "platform/core/world.h"
#include "scene_frame_cost.h"

namespace lintas {
namespace {

using content::SceneNode;

constexpr int kPedestrians = 200, kCows = 40, kGoats = 30, kChickens = 30;  // 300
constexpr int kFrames = 600;
constexpr double kGoalMs = 1.0;
const std::string kMeshes = "terrain/Terrain2/";  // where the build wrote the figures' meshes

nlohmann::json Mover(const std::string& path, double speed) {
    return {{"waypointsHolder", {{"ref", path}, {"component", "WaypointsHolder"}}},
            {"followingType", 1}, {"loopingType", 2}, {"movementSpeed", speed},
            {"waypointActivationDistance", 0.6}, {"StartFromNearestWaypoint", true}};
}

// A loop of five points along x at row z; its walkers spread along it.
SceneNode Path(const std::string& name, double z, bool grazing) {
    SceneNode path;
    path.name = name;
    path.AddComponent("WaypointsHolder");
    for (int i = 0; i < 5; ++i) {
        SceneNode& p = path.AddChild("Titik" + std::to_string(i));
        p.position = {-40.0 + 20.0 * i, 0, z};
        nlohmann::json& w = p.AddComponent("Waypoint");
        if (grazing) w["delay"] = 6.0;
    }
    return path;
}

nlohmann::json FiguresScene(bool withFigures) {
    std::vector<content::NamedMesh> meshes;  // already written by the build
    std::vector<SceneNode> roots;
    SceneNode camera;
    camera.name = "Kamera";
    camera.position = {0, 30, -80};
    camera.euler = {20, 0, 0};
    camera.AddComponent("Camera")["farClipPlane"] = 500;
    roots.push_back(camera);
    if (withFigures) {
        SceneNode folk;
        folk.name = "Warga";
        const int paths = 20;
        for (int k = 0; k < paths; ++k) folk.children.push_back(Path("Jalur" + std::to_string(k), k * 4.0, k >= 16));
        for (int i = 0; i < kPedestrians + kCows; ++i) {
            const bool cow = i >= kPedestrians;
            const int path = cow ? 16 + i % 4 : i % 16;
            SceneNode& f = cow ? content::AddCow(folk, "Sapi" + std::to_string(i), kMeshes, meshes)
                               : content::AddPerson(folk, "Orang" + std::to_string(i), i % content::kOutfits, "idle1",
                                                    kMeshes, meshes);
            f.position = {-40.0 + (i * 7) % 80, 0, path * 4.0};
            f.components.push_back({"WaypointMover", Mover("Warga/Jalur" + std::to_string(path), cow ? 0.6 : 1.3)});
            f.components.push_back({cow ? "SapiWalk" : "CharacterWalk", nlohmann::json::object()});
        }
        const nlohmann::json names = {{"animNames", {"eat", "look", "idle"}}};
        for (int i = 0; i < kGoats + kChickens; ++i) {
            const bool goat = i < kGoats;
            SceneNode& f = goat ? content::AddGoat(folk, "Kambing" + std::to_string(i), kMeshes, meshes)
                                : content::AddChicken(folk, "Ayam" + std::to_string(i), kMeshes, meshes);
            f.position = {-30.0 + (i % 10) * 6.0, 0, 90.0 + (i / 10) * 5.0};
            f.components.push_back({goat ? "GoatController" : "ChickenController", names});
        }
        roots.push_back(std::move(folk));
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneNode& root : roots) objects.push_back(root.ToJson());
    return {{"format", 1}, {"objects", objects}};
}

// Main-thread CPU seconds a frame after the scene has settled; `objects` counts its objects.
double FrameCost(bool withFigures, int& objects) {
    return SceneFrameCpuSeconds("Warga", FiguresScene(withFigures), kFrames, [&](Runtime& runtime) {
        objects = static_cast<int>(runtime.world().objectCount());
    });
}

void BM_ThreeHundredWalkersAndAnimals(benchmark::State& state) {
    double with = 0, without = 0;
    int objectsWith = 0, objectsWithout = 0;
    for (auto _ : state) {
        without = FrameCost(false, objectsWithout);
        with = FrameCost(true, objectsWith);
    }
    const double costMs = (with - without) * 1e3;
    state.counters["frame_ms_with"] = with * 1e3;
    state.counters["frame_ms_without"] = without * 1e3;
    state.counters["walkers_ms"] = costMs;
    state.counters["objects"] = objectsWith - objectsWithout;
    fmt::print("300 walkers and animals: {:.3f} ms of main-thread CPU a frame ({:.3f} with, {:.3f} without; goal {} ms) {}\n",
               costMs, with * 1e3, without * 1e3, kGoalMs, costMs <= kGoalMs ? "met" : "MISSED");
}
BENCHMARK(BM_ThreeHundredWalkersAndAnimals)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lintas
