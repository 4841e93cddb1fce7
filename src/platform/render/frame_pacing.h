// FramePacing: the limiter that holds a windowed frame to the target frame rate (the game asks
// Time::SetTargetFrameRate(60)) when vsync does not. Depends on the standard library only; the
// deadline arithmetic is separate from the sleep so it can be checked without a clock.
#pragma once

#include <chrono>

namespace lintas {

class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    // When the current frame may end, given when the previous one did. A frame less than a
    // period late keeps the cadence (no wait); later than that the schedule starts afresh
    // instead of rushing to catch up.
    static Clock::time_point NextDeadline(Clock::time_point previousDeadline, Clock::time_point now,
                                          int fps);

    // Sleeps until the next deadline for `fps` (0 or less: no limit); `vsyncPaced` says the
    // swap already holds the frame rate at or below the target, so no sleep is needed.
    void Wait(int fps, bool vsyncPaced);

private:
    Clock::time_point deadline_{};
};

}  // namespace lintas
