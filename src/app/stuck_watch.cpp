// A wheel spinning in a ditch or a nose against a wall both show as a pedal held with no
// speed; rolling back on a climb too steep shows as speed against the pedal.
#include "app/stuck_watch.h"


namespace lintas {
namespace {

constexpr float kTippedUp = 0.5f;      // up axis more than 60 degrees from vertical
constexpr float kWantsToGo = 0.2f;     // pedal
constexpr float kNotMoving = 0.5f;     // m/s forward

}  // namespace

Trouble StuckWatch::Update(float dt, Vector3 up, float speed, float pedal, bool holding, bool waiting) {
    tipped_ = up.y < kTippedUp ? tipped_ + dt : 0.f;
    const bool stalled = !holding && pedal > kWantsToGo && speed < kNotMoving;
    stalled_ = stalled ? stalled_ + dt : 0.f;
    heldUp_ = !holding && waiting && speed < kNotMoving ? heldUp_ + dt : 0.f;
    if (tipped_ >= kOnItsSideSeconds) return Trouble::OnItsSide;
    if (stalled_ >= kStuckSeconds) return Trouble::Stuck;
    if (heldUp_ >= kHeldUpSeconds) return Trouble::HeldUp;
    return Trouble::None;
}

void StuckWatch::Reset() {
    tipped_ = stalled_ = heldUp_ = 0.f;
}

const char* StuckWatch::Describe(Trouble trouble) {
    switch (trouble) {
        case Trouble::OnItsSide:
            return "on its side";
        case Trouble::Stuck:
            return "stuck";
        case Trouble::HeldUp:
            return "held up by traffic";
        case Trouble::None:
            break;
    }
    return "";
}

}  // namespace lintas
