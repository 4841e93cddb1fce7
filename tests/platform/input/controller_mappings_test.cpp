// The community mapping file's lines: good ones kept for this platform, other platforms left
// out quietly, and each broken line skipped with its own problem named.
#include <gtest/gtest.h>

#include "platform/input/controller_mappings.h"

namespace lintas {
namespace {

constexpr const char* kFile =
    "# Game Controller DB for SDL\n"
    "\n"
    "03000000de280000ff11000001000000,Steam Virtual Gamepad,a:b0,b:b1,x:b2,y:b3,back:b6,"
    "leftx:a0,lefty:a1,lefttrigger:a2,righttrigger:a5,dpup:h0.1,+righty:+a4,platform:Linux,\r\n"
    "03000000de280000ff11000001000000,Windows Pad,a:b0,platform:Windows,\n"
    "xinput,XInput Controller,a:b0,b:b1,platform:Windows,\n"
    "030000006d0400001dc2000014400000,No trailing comma,a:b0,lefttrigger:a2~,platform:Linux\n"
    "0300000,Short GUID,a:b0,platform:Linux,\n"                                   // line 7
    "03000000de280000ff11000001000000,,a:b0,platform:Linux,\n"                    // line 8
    "03000000de280000ff11000001000000,Odd element,a:b0,wings:b1,platform:Linux,\n"  // 9
    "03000000de280000ff11000001000000,Odd input,a:q7,platform:Linux,\n"           // line 10
    "03000000de280000ff11000001000000,Half a field,a,platform:Linux,\n"           // line 11
    "03000000de280000ff11000001000000,Maps nothing,platform:Linux,\n"             // line 12
    "garbage\n"                                                                   // line 13
    "03000000de280000ff11000001000000,Hat without a dot,dpup:h01,platform:Linux,\n";  // 14

TEST(ControllerMappings, GoodLinesStayAndEachBrokenLineIsNamedOnce) {
    const ParsedMappings parsed = ParseControllerMappings(kFile, "Linux");
    ASSERT_EQ(parsed.lines.size(), 2u);
    EXPECT_TRUE(parsed.lines[0].starts_with("03000000de280000ff11000001000000,Steam"));
    EXPECT_TRUE(parsed.lines[0].ends_with("platform:Linux,")) << "the CR is trimmed";
    EXPECT_TRUE(parsed.lines[1].find("No trailing comma") != std::string::npos);
    const std::vector<std::string> lineNumbers = {"line 7:",  "line 8:",  "line 9:", "line 10:",
                                                  "line 11:", "line 12:", "line 13:", "line 14:"};
    // The sizes have to agree before the loop, which indexes both lists together.
    ASSERT_EQ(parsed.problems.size(), lineNumbers.size());
    for (size_t i = 0; i < lineNumbers.size(); ++i)
        EXPECT_TRUE(parsed.problems[i].starts_with(lineNumbers[i])) << parsed.problems[i];
    EXPECT_NE(parsed.problems[2].find("wings"), std::string::npos);
    EXPECT_NE(parsed.problems[3].find("q7"), std::string::npos);
}

TEST(ControllerMappings, AnEmptyOrCommentOnlyFileGivesNothing) {
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        const ParsedMappings parsed = ParseControllerMappings(text, "Linux");
        EXPECT_TRUE(parsed.lines.empty());
        EXPECT_TRUE(parsed.problems.empty());
    }
}

}  // namespace
}  // namespace lintas
