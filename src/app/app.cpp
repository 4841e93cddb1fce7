// Picking the kind of run, the start scene, and the loops of each kind.
#include "app/app.h"

#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <string>

#include "app/benchmark.h"
#include "app/console.h"
#include "app/console_lines.h"
#include "app/demo.h"
#include "app/drive_feel.h"
#include "app/runtime.h"
#include "app/start_times.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {

namespace {

constexpr const char* kStartScene = "Menu";

}  // namespace

void LoadStartScene() {
    if (!SceneFolders::FindScene(kStartScene)) {
        Log::Warning(
            fmt::format("No scene \"{}\" in the scene folders; starting empty", kStartScene));
        return;
    }
    // Read on the loader's thread while the window and the GPU are set up; built in full for
    // the first frame.
    if (SceneRuntime* scenes = SceneRuntime::For(World::Current()))
        scenes->LoadByNextFrame(kStartScene, LoadSceneMode::Single);
}

App::App(Options options) : options_(std::move(options)) {}

int App::Run() {
    // Seeded before the benchmark or the runtime starts, so what they draw from Random follows the
    // seed.
    if (options_.seed) Random::InitState(*options_.seed);
    if (options_.benchmark) return RunBenchmark(options_);
    RuntimeConfig config;
    config.headless = options_.headless;
    config.data = options_.data;
    config.content = options_.content;
    config.finishLoadsEachFrame = options_.headless;
    // Draws are left out only for a demo without screenshots; noScreenshots on its own changes
    // nothing here.
    config.headlessDraws = !(options_.demo && options_.noScreenshots);
    config.loadStartScene = true;
    Runtime runtime(config);
    // Exit code 1 means the runtime did not start; 2, below and in RunFrames, means the options
    // cannot be carried out: an unreadable script or no frame count.
    if (!runtime.ok()) return 1;
    // The first option set wins: control, then demo, driveFeel, script and headless, with the
    // window as the fallback.
    if (options_.control) return RunConsole(runtime, std::cin);
    if (options_.demo) return RunDemo(runtime, std::cout, !options_.noScreenshots);
    if (options_.driveFeel) return RunDriveFeel(runtime, std::cout);
    if (options_.script) {
        std::ifstream file(*options_.script);
        if (!file) {
            Log::Error(fmt::format("Cannot read the script {}", options_.script->string()));
            return 2;
        }
        return RunConsole(runtime, file);
    }
    if (options_.headless) return RunFrames(runtime);
    return RunWindow(runtime);
}

int App::RunWindow(Runtime& runtime) {
    for (int frame = 0; !runtime.quitRequested(); ++frame) {
        // With a limit of 3, frames 0, 1 and 2 are stepped and the loop leaves at 3; without one,
        // only a quit request ends it.
        if (options_.frames && frame >= *options_.frames) break;
        runtime.Step();
    }
    return 0;
}

int App::RunFrames(Runtime& runtime) {
    if (!options_.frames) {
        Log::Error("A headless run needs --frames N, --control or --script FILE");
        return 2;
    }
    for (int i = 0; i < *options_.frames && !runtime.quitRequested(); ++i) runtime.Step();
    const World& world = runtime.world();
    // Taken from the clock, not the option, as a quit request may have ended the loop early.
    Log::Info(fmt::format("Ran {} frames, {:.3f} s of game time", world.clock().frameCount,
                          world.clock().time));
    return 0;
}

int App::RunConsole(Runtime& runtime, std::istream& requests) {
    Console console(runtime);
    std::string line;
    while (!console.quit() && !runtime.quitRequested()) {
        const RequestLine read = ReadRequestLine(requests, line);
        if (read == RequestLine::kEnd) break;
        // An oversized request still gets a reply, so a client that reads one answer per request
        // stays in step.
        if (read == RequestLine::kTooLong) {
            std::cout << Console::ErrorReply(fmt::format(
                             "a request may be at most {} bytes; skipped to the next line",
                             kMaxRequestBytes))
                      << '\n'
                      << std::flush;
            continue;
        }
        // Blank lines get no reply; the carriage return in the set makes this hold for scripts
        // with Windows line endings too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time, as a client on a pipe may wait for the answer before it sends more.
        std::cout << console.HandleLine(line) << '\n' << std::flush;
    }
    return 0;
}

}  // namespace lintas
