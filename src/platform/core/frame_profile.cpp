// The per-part sums of the frame profile.
#include "platform/core/frame_profile.h"

namespace lintas {

// Call this with no ProfileScope open: zeroing depth_ under a counted one would let its destructor
// take the depth to -1.
void FrameProfile::SetEnabled(bool on) {
    enabled_ = on;
    depth_ = {};
    Reset();
}

// Leaves depth_ alone, so scopes still open stay balanced.
void FrameProfile::Reset() {
    spent_ = {};
}

double FrameProfile::Milliseconds(FramePart part) {
    return std::chrono::duration<double, std::milli>(spent_[size_t(part)]).count();
}

void FrameProfile::Add(FramePart part, std::chrono::steady_clock::duration time) {
    spent_[size_t(part)] += time;
}

}  // namespace lintas
