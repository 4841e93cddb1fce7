// Parses "--name" flags and "--name value" options.
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace lintas {
namespace {

// Turns the argument words into Options. ParseOptions looks each word up among the flags, then
// among the options that take the following word; the first bad word ends parsing, and
// combinations are checked only once all words are read. Callers must test the error before using
// the options, which may be half filled. ParseNumber requires from_chars to consume the whole
// text, so "12" passes while "12x", " 12" and an empty text fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Written by hand, not built from the tables in ParseOptions, so a new option needs its line added
// here too.
std::string UsageText() {
    return "usage: lintas [--headless] [--control | --script FILE [--window]] [--frames N] [--seed N]\n"
           "              [--data DIR] [--content DIR]\n"
           "              [--benchmark [--render] | --demo [--no-screenshots] | --drive-feel]\n"
           "              [--help | --version]\n"
           "  --headless    run without a window, on the fixed 1/60 s clock\n"
           "  --control     read one JSON request per line on stdin, answer each on stdout\n"
           "  --script FILE run the requests of FILE, one JSON request per line\n"
           "  --window      with --control or --script: run them in a window on the real clock,\n"
           "                as a player meets the game (start-up timings are logged)\n"
           "  --frames N    run N frames, then exit\n"
           "  --seed N      seed for every random choice (a whole number from 0)\n"
           "  --data DIR    keep the profile (preferences, screenshots) in DIR\n"
           "  --content DIR look for scenes in DIR before the built content (repeatable)\n"
           "  --benchmark   drive a fixed headless trip and print frame times\n"
           "  --render      with --benchmark: drive into the real map's first streaming step,\n"
           "                drawing every frame on the GPU (offscreen), and print where the\n"
           "                frame time goes\n"
           "  --demo        the autopilot drives the profile's trip; prints route, money, progress\n"
           "  --no-screenshots  the demo takes no screenshots and draws nothing (sweeps of many trips)\n"
           "  --drive-feel  time every vehicle on the test road: 0-50, top speed, 7 % climb,\n"
           "                stop from 60 km/h, roll-over threshold\n"
           "  --help        show this text\n"
           "  --version     print the version\n";
}

std::string VersionText() {
    return std::string("lintas ") + LINTAS_VERSION + "\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    // The handlers capture o by reference, and o is part of the local result, so these tables must
    // not outlive this call.
    std::map<std::string, std::function<void()>> flags = {
        {"--headless", [&] { o.headless = true; }},
        {"--control", [&] { o.control = true; }},
        {"--window", [&] { o.window = true; }},
        {"--benchmark", [&] { o.benchmark = true; }},
        {"--render", [&] { o.render = true; }},
        {"--demo", [&] { o.demo = true; }},
        {"--drive-feel", [&] { o.driveFeel = true; }},
        {"--no-screenshots", [&] { o.noScreenshots = true; }},
        {"--help", [&] { o.help = true; }},
        {"--version", [&] { o.version = true; }},
    };
    std::map<std::string, std::function<bool(const std::string&)>> values = {
        {"--frames",
         [&](const std::string& v) {
             int n = 0;
             if (!ParseNumber(v, n) || n < 0) return false;
             o.frames = n;
             return true;
         }},
        {"--seed",
         [&](const std::string& v) {
             // Being unsigned, this makes from_chars reject a minus sign, and 4294967296 fails as
             // out of range instead of wrapping.
             std::uint32_t n = 0;
             if (!ParseNumber(v, n)) return false;
             o.seed = n;
             return true;
         }},
        {"--script",
         [&](const std::string& v) {
             o.script = v;
             return !v.empty();
         }},
        {"--data",
         [&](const std::string& v) {
             o.data = v;
             return !v.empty();
         }},
        {"--content",
         [&](const std::string& v) {
             // Appends where the other options overwrite: repeated --content folders are all kept,
             // in the order given.
             o.content.emplace_back(v);
             return !v.empty();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (auto f = flags.find(arg); f != flags.end()) {
            f->second();
            continue;
        }
        auto v = values.find(arg);
        if (v == values.end()) {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        // The next word is taken as the value whatever it looks like: "--data --demo" sets the
        // folder to "--demo" and starts no demo. After the increment args[i] is the value, while
        // arg still refers to the option's name.
        if (!v->second(args[++i])) {
            result.error = "bad value '" + args[i] + "' for " + arg;
            return result;
        }
    }
    // These checks do not return, so when several combinations are wrong the last message is the
    // one reported.
    if (o.control && o.script) result.error = "--control and --script cannot be used together";
    if (o.render && !o.benchmark) result.error = "--render goes with --benchmark";
    const bool console = o.control || o.script.has_value();
    if (o.window && (!console || o.headless))
        result.error = "--window goes with --control or --script, without --headless";
    // The benchmark, the console, the demo and the drive feel drive the run themselves, on
    // the fixed clock.
    if (o.benchmark || (console && !o.window) || o.demo || o.driveFeel) o.headless = true;
    return result;
}

}  // namespace lintas
