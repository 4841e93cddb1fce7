// The limiter's schedule, computed from given instants (no clock is read).
#include "platform/render/frame_pacing.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

using Clock = FramePacing::Clock;
using std::chrono::microseconds;

// Checks the next frame's deadline as a pure function of the previous deadline, the present
// instant and the target rate.
TEST(FramePacing, DeadlinesKeepTheCadenceAndRestartAfterALongStall) {
    const Clock::time_point t0{microseconds(1'000'000)};
    // Divided in the clock's own ticks, since the comparison below is exact.
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / 60;
    struct Case {
        const char* what;
        Clock::time_point previous, now;
        int fps;
        Clock::time_point expected;
    };
    // At 60 frames a second a period is about 16.7 ms. Being 3 ms late keeps the old deadline,
    // which has already passed; being two whole periods past it moves the deadline to now.
    const Case cases[] = {
        {"on time: one period after the last", t0, t0 + microseconds(5000), 60, t0 + period},
        {"a little late: no wait, cadence kept", t0, t0 + period + microseconds(3000), 60,
         t0 + period},
        {"over a period late: start afresh", t0, t0 + period * 3, 60, t0 + period * 3},
        {"no target: never waits", t0, t0 + microseconds(10), -1, t0 + microseconds(10)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FramePacing::NextDeadline(c.previous, c.now, c.fps), c.expected) << c.what;
}

}  // namespace
}  // namespace lintas
