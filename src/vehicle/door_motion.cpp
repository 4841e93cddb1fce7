// The door step.
#include "vehicle/door_motion.h"

namespace lintas {

void StepDoor(Transform* door, Quaternion& target, bool& closed, bool openRequested,
              const DoorSwing& swing, float factor) {
    if (openRequested && closed) {
        // Multiplying on the right turns about the door's own axis. Closing applies the opposite
        // angle, so 75 and then -75 degrees bring the target back to where it began.
        target = target * Quaternion::AngleAxis(swing.openDegrees, swing.axis);
        closed = false;
    } else if (!openRequested && !closed) {
        target = target * Quaternion::AngleAxis(-swing.openDegrees, swing.axis);
        closed = true;
    }
    if (!door) return;
    door->SetLocalRotation(Quaternion::Lerp(door->localRotation(), target, Mathf::Clamp01(factor)));
}

}  // namespace lintas
