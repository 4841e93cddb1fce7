// StuckWatch: tells when a driven vehicle needs putting back on the road: it has lain on its
// side for a while, the pedal has asked it to go for a while and it has not moved, or it has
// waited for the traffic ahead far longer than any light or crossing takes (a car that never
// moves on). Fed once a frame by the autopilot. Depends on core/math.h.
#pragma once

#include "platform/core/math.h"

namespace lintas {

enum class Trouble { None, OnItsSide, Stuck, HeldUp };

class StuckWatch {
public:
    static constexpr float kOnItsSideSeconds = 2.f;
    static constexpr float kStuckSeconds = 10.f;
    static constexpr float kHeldUpSeconds = 120.f;

    // `up` is the vehicle's up axis, `speed` its forward speed (m/s), `pedal` what the driver
    // asks ("Vertical"); `holding` when it is meant to stand (a stop, a covered screen);
    // `waiting` when the traffic ahead holds it.
    [[nodiscard]] Trouble Update(float dt, Vector3 up, float speed, float pedal, bool holding,
                                 bool waiting = false);
    void Reset();
    [[nodiscard]] static const char* Describe(Trouble trouble);

private:
    float tipped_ = 0.f;
    float stalled_ = 0.f;
    float heldUp_ = 0.f;
};

}  // namespace lintas
