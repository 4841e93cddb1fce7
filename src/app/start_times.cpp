#include "app/start_times.h"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "trip/game_manager.h"

namespace lintas {
namespace {

constexpr const char* kMenuScene = "Menu";
constexpr const char* kTripScene = "Play";
constexpr std::string_view kTerrainPrefix = "Terrain";

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Field 22 of /proc/self/stat: the start in clock ticks since boot. The command name (field
// 2) may hold spaces, so the count starts after its closing parenthesis.
std::optional<double> StartSinceBoot() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return std::nullopt;
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Taken before main as a fallback when /proc cannot tell.
const double kFirstSeen = Seconds(CLOCK_BOOTTIME);

bool TerrainLoaded() {
    for (const SceneHandle& scene : SceneManager::loadedScenes())
        if (scene.name().starts_with(kTerrainPrefix)) return true;
    return false;
}

// The trip keeps its loading screen up a while after the terrain is in (the camera views are
// drawn once behind it): the road is seen only once it is down.
bool LoadingScreenDown() {
    for (const Component* found : World::Current().FindComponentsOfType(TypeOf<GameManager>())) {
        const GameObject* screen = static_cast<const GameManager*>(found)->CanvasLoading.get();
        if (screen && screen->activeInHierarchy()) return false;
    }
    return true;
}

}  // namespace

double SecondsSinceLaunch() {
    static const double start = StartSinceBoot().value_or(kFirstSeen);
    return Seconds(CLOCK_BOOTTIME) - start;
}

double ThreadCpuSeconds() {
    return Seconds(CLOCK_THREAD_CPUTIME_ID);
}

StartTimes::Mark StartTimes::Now() {
    return {SecondsSinceLaunch(), ThreadCpuSeconds()};
}

void StartTimes::FrameBegins() {
    // A load asked for between frames (the console's) is seen here; its wait began when the
    // frame before it was shown.
    if (!playAsked_ && !roadShown_ && scenes_.IsLoading(kTripScene)) playAsked_ = lastShown_;
    frameBegan_ = Now();
}

void StartTimes::FramePresented() {
    lastShown_ = Now();
    if (!menuShown_ && SceneManager::GetSceneByName(kMenuScene).isLoaded()) {
        menuShown_ = true;
        Log::Info(fmt::format(
            "The menu's first frame came {:.3f} s after launch ({:.3f} s of main-thread CPU)",
            lastShown_.wall, lastShown_.cpu));
    }
    if (roadShown_) return;
    // A load asked for in this frame (the menu's Play button): the wait began with the frame.
    if (!playAsked_ && scenes_.IsLoading(kTripScene)) playAsked_ = frameBegan_;
    if (!playAsked_ || !SceneManager::GetSceneByName(kTripScene).isLoaded() || !TerrainLoaded() ||
        !LoadingScreenDown())
        return;
    roadShown_ = true;
    Log::Info(fmt::format(
        "The first driving frame came {:.3f} s after Play was asked for ({:.3f} s of main-thread "
        "CPU)",
        lastShown_.wall - playAsked_->wall, lastShown_.cpu - playAsked_->cpu));
}

}  // namespace lintas
