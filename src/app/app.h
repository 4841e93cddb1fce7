// The application: makes the runtime for the options given and runs it — a window until it
// is closed, a headless run of N frames, the automation console over stdin or a script, or
// the benchmark. Depends on the options, the runtime, the console and the benchmark.
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace lintas {

class Runtime;

class App {
public:
    explicit App(Options options);
    // The process exit code.
    int Run();

private:
    int RunWindow(Runtime& runtime);
    int RunFrames(Runtime& runtime);
    int RunConsole(Runtime& runtime, std::istream& requests);

    Options options_;
};

// Asks for the scene the game starts with, when it exists (a bare engine run has none): read
// on the loader's thread from now on, it joins whole at the next frame begin.
void LoadStartScene();

}  // namespace lintas
