// Log storage and the stderr echo. Depends on spdlog.
#include "platform/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace lintas {
namespace {


// One mutex guards all the fields. `last` counts every line written, whether or not it is kept.
struct LogStore {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::uint64_t last = 0;
    std::size_t kept = 8192;
    bool echo = true;
    std::shared_ptr<spdlog::logger> sink;

    LogStore() {
        // spdlog registers the logger by name and throws on a duplicate, so a second LogStore
        // could not be built.
        sink = spdlog::stderr_color_mt("lintas");
        sink->set_pattern("[%l] %v");
        sink->set_level(spdlog::level::info);
    }
};

LogStore& Store() {
    // Built on first use, so logging also works from other static initialisers, and C++ makes the
    // first call safe across threads.
    static LogStore store;
    return store;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        default:
            return spdlog::level::info;
    }
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        default:
            return "info";
    }
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogStore& s = Store();
    std::lock_guard lock(s.mutex);
    ++s.last;
    if (s.kept > 0) {
        s.lines.push_back({s.last, level, std::string(text)});
        // One line in, at most one out; SetKeptLines does the larger trims when the limit drops.
        if (s.lines.size() > s.kept) s.lines.pop_front();
    }
    // Passing the text as an argument keeps braces in it from being read as a format. Echoing
    // under the lock keeps stderr in number order.
    if (s.echo) s.sink->log(ToSpdlog(level), "{}", text);
}

std::vector<LogLine> Log::Since(std::uint64_t n) {
    LogStore& s = Store();
    std::lock_guard lock(s.mutex);
    auto first =
        std::find_if(s.lines.begin(), s.lines.end(), [n](const LogLine& l) { return l.n > n; });
    return {first, s.lines.end()};
}

std::uint64_t Log::lastNumber() {
    LogStore& s = Store();
    std::lock_guard lock(s.mutex);
    return s.last;
}

void Log::SetEcho(bool on) {
    LogStore& s = Store();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Log::SetKeptLines(std::size_t count) {
    LogStore& s = Store();
    std::lock_guard lock(s.mutex);
    s.kept = count;
    while (s.lines.size() > count) s.lines.pop_front();
}

// A capture stores only a starting number and reads the shared log later, so lines the log has
// dropped are missing from it too.
LogCapture::LogCapture() : start_(Log::lastNumber()) {}
LogCapture::~LogCapture() = default;

std::vector<LogLine> LogCapture::lines() const {
    return Log::Since(start_);
}

std::vector<std::string> LogCapture::texts() const {
    std::vector<std::string> out;
    for (auto& l : lines()) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    auto all = lines();
    // Compares whole lines; a part of a line does not match.
    return std::any_of(all.begin(), all.end(), [&](const LogLine& l) { return l.text == text; });
}

int LogCapture::Count(LogLevel level) const {
    auto all = lines();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::Clear() {
    // Only moves this capture's start; the log and other captures keep their lines.
    start_ = Log::lastNumber();
}

}  // namespace lintas
