// The command line: every option, and what is refused.
#include <gtest/gtest.h>

#include "app/options.h"

namespace lintas {
namespace {

TEST(Options, ReadsEveryOption) {
    // "--content" is the one option given twice: both folders must be kept, in the order given, as
    // the vector compare below checks.
    ParsedOptions p =
        ParseOptions({"--headless", "--script", "run.jsonl", "--frames", "12", "--seed", "7",
                      "--data", "/tmp/p", "--content", "a", "--content", "b"});
    // An empty error means the line was read. The assert ends the test otherwise, so a refused
    // line fails once, with its message, not once per field.
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.script, std::filesystem::path("run.jsonl"));
    EXPECT_EQ(p.options.frames, 12);
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_EQ(p.options.data, std::filesystem::path("/tmp/p"));
    EXPECT_EQ(p.options.content, (std::vector<std::filesystem::path>{"a", "b"}));
}

TEST(Options, ConsoleAndBenchmarkRunHeadless) {
    EXPECT_TRUE(ParseOptions({"--control"}).options.headless);
    EXPECT_TRUE(ParseOptions({"--benchmark"}).options.headless);
    // "--render" is accepted here only because "--benchmark" stands beside it; alone it is
    // refused, as the cases below show.
    EXPECT_TRUE(ParseOptions({"--benchmark", "--render"}).options.render);
    EXPECT_FALSE(ParseOptions({}).options.headless);
    EXPECT_FALSE(ParseOptions({"--script", "x", "--window"}).options.headless);
}

TEST(Options, RefusesWhatItCannotRead) {
    // Messages are compared whole, so rewording one breaks its case. The early cases fail on a
    // single option, the later ones on combinations of options that are each known.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "nine"}, "bad value 'nine' for --frames"},
        {{"--frames", "-1"}, "bad value '-1' for --frames"},
        {{"--seed", "1.5"}, "bad value '1.5' for --seed"},
        {{"--data", ""}, "bad value '' for --data"},
        {{"--control", "--script", "x"}, "--control and --script cannot be used together"},
        {{"--render"}, "--render goes with --benchmark"},
        {{"--window"}, "--window goes with --control or --script, without --headless"},
        {{"--control", "--window", "--headless"},
         "--window goes with --control or --script, without --headless"},
    };
    // EXPECT lets the remaining cases run after a mismatch.
    for (const auto& [args, error] : cases) EXPECT_EQ(ParseOptions(args).error, error);
}

}  // namespace
}  // namespace lintas
