// Engine set-up and the headless run.
#include "app/app.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"

namespace lintas {

App::App(Options options) : options_(std::move(options)) {
    RegisterCoreTypes(TypeRegistry::Global());
    if (options_.seed) Random::InitState(*options_.seed);
}

int App::Run() {
    if (!options_.headless) {
        Log::Error("Only the headless run exists so far: start with --headless --frames N");
        return 2;
    }
    return RunHeadless();
}

int App::RunHeadless() {
    if (!options_.frames) {
        Log::Error("A headless run needs --frames N");
        return 2;
    }
    world_.CreateScene("Empty");
    for (int i = 0; i < *options_.frames; ++i) world_.Step();
    Log::Info(fmt::format("Ran {} frames, {:.3f} s of game time", world_.clock().frameCount,
                          world_.clock().time));
    return 0;
}

}  // namespace lintas
