// The game's log: plain lines at three levels, numbered and kept in memory so the automation
// console can ask for "lines since n", echoed to stderr through spdlog. Tests capture lines
// with LogCapture. Safe to call from loader threads. Depends on spdlog.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lintas {

enum class LogLevel { Info, Warning, Error };

// "info", "warning" or "error".
std::string_view ToString(LogLevel level);

struct LogLine {
    std::uint64_t n = 0;  // 1 for the first line of the process
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    // The text is kept exactly as given.
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines numbered above n that are still kept (the newest few thousand).
    static std::vector<LogLine> Since(std::uint64_t n);
    // Number of the newest line, 0 before any.
    static std::uint64_t lastNumber();
    // Off stops the stderr echo (the lines are still kept).
    static void SetEcho(bool on);
    // How many of the newest lines stay in memory (8192 at start). Fuzz targets keep none:
    // a line kept per input looks like a leak to the fuzzer, which then checks every run.
    static void SetKeptLines(std::size_t count);
};

// Collects every line written while it lives, for assertions in tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear();

private:
    std::uint64_t start_;
};

}  // namespace lintas
