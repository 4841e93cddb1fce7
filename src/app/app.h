// The application: sets up the engine for a run and drives the frame loop. Depends on the
// engine core and the options.
#pragma once

#include "app/options.h"
#include "platform/core/world.h"

namespace lintas {

class App {
public:
    explicit App(Options options);
    // The process exit code.
    int Run();

private:
    int RunHeadless();

    Options options_;
    World world_;
};

}  // namespace lintas
