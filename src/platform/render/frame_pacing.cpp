// Frame limiter: sleeps to the deadline, then spins the last few hundred microseconds because
// sleeps on a desktop scheduler overshoot.
#include "platform/render/frame_pacing.h"

#include <thread>

namespace lintas {

FramePacing::Clock::time_point FramePacing::NextDeadline(Clock::time_point previousDeadline,
                                                         Clock::time_point now, int fps) {
    if (fps <= 0) return now;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / fps;
    const Clock::time_point next = previousDeadline + period;
    if (next + period < now) return now;  // far behind, or the first frame: start afresh
    return next;
}

void FramePacing::Wait(int fps, bool vsyncPaced) {
    const Clock::time_point now = Clock::now();
    if (vsyncPaced || fps <= 0) {
        deadline_ = now;
        return;
    }
    deadline_ = NextDeadline(deadline_, now, fps);
    std::this_thread::sleep_until(deadline_ - std::chrono::microseconds(500));
    while (Clock::now() < deadline_) std::this_thread::yield();
}

}  // namespace lintas
