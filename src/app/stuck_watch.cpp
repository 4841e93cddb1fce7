// A wheel spinning in a ditch or a nose against a wall both show as a pedal held with no
// speed; rolling back on a climb too steep shows as speed against the pedal.
#include "app/stuck_watch.h"


namespace lintas {
namespace {

constexpr float kTippedUp = 0.5f;      // up axis more than 60 degrees from vertical
constexpr float kWantsToGo = 0.2f;     // pedal
constexpr float kNotMoving = 0.5f;     // m/s forward

}  // namespace

Trouble StuckWatch::Update(float dt, Vector3 up, float speed, float pedal, bool holding) {
    tipped_ = up.y < kTippedUp ? tipped_ + dt : 0.f;
    const bool stalled = !holding && pedal > kWantsToGo && speed < kNotMoving;
    stalled_ = stalled ? stalled_ + dt : 0.f;
    if (tipped_ >= kOnItsSideSeconds) return Trouble::OnItsSide;
    if (stalled_ >= kStuckSeconds) return Trouble::Stuck;
    return Trouble::None;
}

void StuckWatch::Reset() {
    tipped_ = stalled_ = 0.f;
}

const char* StuckWatch::Describe(Trouble trouble) {
    switch (trouble) {
        case Trouble::OnItsSide:
            return "on its side";
        case Trouble::Stuck:
            return "stuck";
        case Trouble::None:
            break;
    }
    return "";
}

}  // namespace lintas
