// DoorMotion: one door's two-state machine. A request flipped by a button turns the door's
// target by the opening angle (or back by the closing one) at the next step, and the door
// eases toward its target every step. The target only changes at a transition, so a request
// flipped twice between two steps moves nothing, and one flipped back mid-swing sends the door
// back from where it is. Shared by the trip controller's doors, Pintu and PintuAngkot.
// Depends on core (math, transform).
#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace lintas {

struct DoorSwing {
    Vector3 axis;        // in the door's own frame
    float openDegrees;   // turn on opening; closing turns back by the same
};

inline constexpr DoorSwing kSwingKiri{{0.f, 1.f, 0.f}, 75.f};
inline constexpr DoorSwing kSwingKanan{{0.f, 1.f, 0.f}, -75.f};
inline constexpr DoorSwing kSwingAtas{{-1.f, 0.f, 0.f}, -75.f};
inline constexpr DoorSwing kSwingBawah{{-1.f, 0.f, 0.f}, 75.f};

// Moves the target on a transition (`closed` is the target's state, true = closed), then eases
// the door toward it by `factor` (clamped to 0..1). A null door still takes the transition.
void StepDoor(Transform* door, Quaternion& target, bool& closed, bool openRequested,
              const DoorSwing& swing, float factor);

}  // namespace lintas
