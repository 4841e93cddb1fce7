// The benchmark's figures: percentiles by nearest rank and one worst frame per streaming step.
#include <gtest/gtest.h>

#include "app/frame_stats.h"

namespace lintas {
namespace {

TEST(FrameStats, PercentilesAreNearestRank) {
    FrameStats stats;
    for (int i = 100; i >= 1; --i) stats.Add(i, false);  // order of arrival does not matter
    EXPECT_DOUBLE_EQ(stats.median(), 50.0);
    EXPECT_DOUBLE_EQ(stats.Percentile(99.0), 99.0);
    EXPECT_DOUBLE_EQ(stats.max(), 100.0);
    EXPECT_DOUBLE_EQ(FrameStats().median(), 0.0);
    FrameStats one;
    one.Add(3.0, false);
    EXPECT_DOUBLE_EQ(one.Percentile(99.0), 3.0);
}

TEST(FrameStats, ConsecutiveStreamingFramesMakeOneStep) {
    FrameStats stats;
    const std::pair<double, bool> frames[] = {{1, false}, {4, true},   {9, true}, {2, true},
                                              {1, false}, {30, false}, {5, true}, {1, false}};
    for (auto [ms, streaming] : frames) stats.Add(ms, streaming);
    stats.NameStep("Terrain3");
    ASSERT_EQ(stats.steps().size(), 2u);
    EXPECT_EQ(stats.steps()[0].firstFrame, 1);
    EXPECT_EQ(stats.steps()[0].frames, 3);
    EXPECT_DOUBLE_EQ(stats.steps()[0].worstMs, 9.0);  // the 30 ms frame was outside any step
    EXPECT_EQ(stats.steps()[1].frames, 1);
    EXPECT_EQ(stats.steps()[1].loaded, "Terrain3");
    EXPECT_NE(stats.Report().find("step 2 (Terrain3): 1 frames from frame 6, worst 5.000 ms"),
              std::string::npos)
        << stats.Report();
}

}  // namespace
}  // namespace lintas
