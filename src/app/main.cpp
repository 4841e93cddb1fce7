// lintas: parses the command line and runs the app.
#include <cstdio>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/stop_signal.h"

// Parses the arguments and hands the options to the app, whose result is the exit code. Errors are
// tested first, so --help beside a bad option still prints the error and returns 2.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    lintas::ParsedOptions parsed = lintas::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "lintas: %s\n%s", parsed.error.c_str(), lintas::UsageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(lintas::UsageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::fputs(lintas::VersionText().c_str(), stdout);
        return 0;
    }
    lintas::InstallStopSignals();
    return lintas::App(parsed.options).Run();
}
