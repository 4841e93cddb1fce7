// Parses "--name" flags and "--name value" numbers.
#include "app/options.h"

#include <charconv>
#include <functional>
#include <map>

namespace lintas {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string UsageText() {
    return "usage: lintas --headless --frames N [--seed N]\n"
           "  --headless   run without a window, on the fixed 1/60 s clock\n"
           "  --frames N   run N frames, then exit\n"
           "  --seed N     seed for every random choice (a whole number from 0)\n"
           "  --help       show this text\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions result;
    Options& o = result.options;
    std::map<std::string, std::function<bool()>> flags = {
        {"--headless", [&] { return o.headless = true; }},
        {"--help", [&] { return o.help = true; }},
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
             std::uint32_t n = 0;
             if (!ParseNumber(v, n)) return false;
             o.seed = n;
             return true;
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
        if (!v->second(args[++i])) {
            result.error = "bad value '" + args[i] + "' for " + arg;
            return result;
        }
    }
    return result;
}

}  // namespace lintas
