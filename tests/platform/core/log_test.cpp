// Log lines are kept exactly, numbered in order, and capturable.
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

TEST(Log, KeepsLinesExactlyWithNumbersAndLevels) {
    LogCapture capture;
    // Numbers carry on from earlier log lines, so the test compares against this starting point
    // rather than fixed values.
    std::uint64_t before = Log::lastNumber();
    Log::Info("Pool size is 5");
    // The braces must survive: the text is not treated as a format string.
    Log::Warning("  padded: {} braces stay  ");
    Log::Error("");
    auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Pool size is 5");
    EXPECT_EQ(lines[1].text, "  padded: {} braces stay  ");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[0].n, before + 1);
    EXPECT_EQ(lines[2].n, before + 3);
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(ToString(lines[2].level), "error");
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
    EXPECT_TRUE(capture.Contains("Pool size is 5"));
    // Contains matches a whole line, not a part of one.
    EXPECT_FALSE(capture.Contains("Pool size"));

    // Since returns lines numbered above its argument, so before + 2 leaves only the third.
    auto tail = Log::Since(before + 2);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].level, LogLevel::Error);
    capture.Clear();
    EXPECT_TRUE(capture.lines().empty());
}

}  // namespace
}  // namespace lintas
