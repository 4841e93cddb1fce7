// Request lines are capped: input without a newline cannot grow the process without bound,
// and the line after an overlong one is read as usual.
#include <gtest/gtest.h>

#include <sstream>

#include "app/console_lines.h"

namespace lintas {
namespace {

TEST(ConsoleLines, AnOverlongLineIsSkippedToItsNewlineAndTheNextOneIsRead) {
    std::istringstream in(std::string(40, 'x') + "\n{\"op\":\"frames\"}\n" + std::string(33, 'y'));
    std::string line;
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kTooLong);
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kRead);
    EXPECT_EQ(line, "{\"op\":\"frames\"}");
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kTooLong) << "no newline at the end";
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kEnd);
}

TEST(ConsoleLines, ALineOfExactlyTheCapAndALastLineWithoutNewlineAreRead) {
    std::istringstream in(std::string(32, 'a') + "\n\nlast");
    std::string line;
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kRead);
    EXPECT_EQ(line.size(), 32u);
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kRead);
    EXPECT_EQ(line, "");
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kRead);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(ReadRequestLine(in, line, 32), RequestLine::kEnd);
}

}  // namespace
}  // namespace lintas
