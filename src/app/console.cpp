// Request dispatch, and the ops that run frames, change scenes and control the run.
#include "app/console.h"

#include <fmt/format.h>

#include "app/autopilot.h"
#include "app/console_request.h"
#include "app/runtime.h"
#include "platform/core/log.h"
#include "platform/render/screen_capture.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

using nlohmann::json;

// A generous ceiling on one request's frames, so a typo cannot hang the run for a day.
constexpr int kMaxFramesPerRequest = 10'000'000;

json FrameReply(const World& world) {
    return {{"frame", world.clock().frameCount}, {"time", world.clock().time}};
}

}  // namespace

Console::Console(Runtime& runtime) : runtime_(runtime) {
    AddOps();
}

std::string Console::HandleLine(std::string_view line) {
    json request = json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded() || !request.is_object())
        return json{{"ok", false}, {"error", "a request is one JSON object per line"}}.dump();
    return Handle(request).dump();
}

json Console::Handle(const json& request) {
    try {
        const std::string op = request::String(request, "op");
        auto it = ops_.find(op);
        if (it == ops_.end()) throw ConsoleError(fmt::format("unknown op '{}'", op));
        json reply = it->second(request);
        reply["ok"] = true;
        return reply;
    } catch (const ConsoleError& e) {
        return {{"ok", false}, {"error", e.what()}};
    } catch (const json::exception& e) {
        return {{"ok", false}, {"error", fmt::format("bad request: {}", e.what())}};
    }
}

void Console::AddOps() {
    AddFrameOps();
    AddSceneOps();
    AddObjectOps();
    AddInputOps();
    AddPrefsOps();
    AddRunOps();
}

void Console::AddFrameOps() {
    ops_["frames"] = [this](const json& r) {
        const int n = request::WholeNumber(r, "n");
        if (n < 0 || n > kMaxFramesPerRequest)
            throw ConsoleError(fmt::format("'n' must be from 0 to {}", kMaxFramesPerRequest));
        for (int i = 0; i < n && !runtime_.quitRequested(); ++i) runtime_.Step();
        return FrameReply(runtime_.world());
    };
    ops_["seconds"] = [this](const json& r) {
        const double s = request::Number(r, "s");
        if (s < 0.0) throw ConsoleError("'s' must not be negative");
        World& world = runtime_.world();
        if (s > 0.0 && world.clock().timeScale <= 0.f)
            throw ConsoleError("game time stands still (time scale 0); use frames");
        const double until = world.clock().time + s;
        // The same tolerance the clock uses: sums of 1/60 land a hair under round numbers.
        for (int i = 0; world.clock().time < until - 1e-5 && i < kMaxFramesPerRequest; ++i)
            runtime_.Step();
        return FrameReply(world);
    };
}

void Console::AddSceneOps() {
    ops_["scenes"] = [](const json&) {
        json names = json::array();
        for (const SceneHandle& scene : SceneManager::loadedScenes()) names.push_back(scene.name());
        return json{{"scenes", names}};
    };
    ops_["load"] = [](const json& r) {
        const std::string scene = request::String(r, "scene");
        if (!SceneFolders::FindScene(scene))
            throw ConsoleError(fmt::format("no scene named '{}'", scene));
        SceneManager::LoadScene(scene);
        return json::object();
    };
}

void Console::AddRunOps() {
    ops_["log"] = [](const json& r) {
        const int since = r.contains("since") ? request::WholeNumber(r, "since") : 0;
        if (since < 0) throw ConsoleError("'since' must not be negative");
        json lines = json::array();
        for (const LogLine& line : Log::Since(static_cast<std::uint64_t>(since)))
            lines.push_back({{"n", line.n}, {"level", ToString(line.level)}, {"text", line.text}});
        return json{{"lines", lines}};
    };
    ops_["autopilot"] = [this](const json& r) {
        runtime_.autopilot().SetOn(request::Bool(r, "on"));
        return json{{"autopilot", runtime_.autopilot().Status()}};
    };
    ops_["screenshot"] = [this](const json& r) {
        const std::string file = request::String(r, "file");
        if (!runtime_.RequestScreenshot(file))
            throw ConsoleError("no frame can be rendered for a screenshot on this machine");
        return json{{"file", ScreenCapture::ResolvePath(file)}};
    };
    ops_["quit"] = [this](const json&) {
        quit_ = true;
        runtime_.RequestQuit();
        return json::object();
    };
}

}  // namespace lintas
