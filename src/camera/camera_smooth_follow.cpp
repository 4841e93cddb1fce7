// CameraSmoothFollow.
#include "camera/camera_smooth_follow.h"

#include "platform/core/world.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Keeps the rig behind the vehicle, turning with its direction of travel. Update derives a
// velocity from how far the aim moved since the last frame, smooths it, turns it into a yaw and
// eases the rig's own yaw and height towards their goals. Reset seeds that remembered state, so it
// should run with a valid target before the first Update.
void CameraSmoothFollow::SetViewConfig(const VehicleManager& viewConfig) {
    distance = viewConfig.viewDistance;
    height = viewConfig.viewHeight;
}

void CameraSmoothFollow::Reset(Transform& self, Transform* target, Vector3 targetOffset) {
    (void)self;
    if (!target) return;
    m_smoothLastPos = target->position() + targetOffset;
    m_smoothVelocity = target->forward() * 2.f;
    m_smoothTargetAngle = target->eulerAngles().y;
}

void CameraSmoothFollow::Update(Transform& self, Transform* target, Vector3 targetOffset) {
    if (!target) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.f) return;  // a paused frame has no velocity to read
    const Vector3 aim = target->position() + targetOffset;
    // A placement (streaming step, teleport) is no drive: take the new place as it stands.
    if (Vector3::Distance(aim, m_smoothLastPos) > kPlacementJump) Reset(self, target, targetOffset);
    // Right after a Reset this is zero, so the seeded angle stands for the frame.
    Vector3 velocity = (aim - m_smoothLastPos) / dt;
    velocity.y = 0.f;
    m_smoothLastPos = aim;
    // At 1 metre a second or less the last angle is held, as so small a movement gives no steady
    // direction.
    if (velocity.magnitude() > 1.f) {
        m_smoothVelocity =
            Vector3::Lerp(m_smoothVelocity, velocity, Mathf::Clamp01(velocityDamping * dt));
        // x comes first because yaw is measured from the z axis: a velocity of (1, 0, 0) gives 90
        // degrees.
        m_smoothTargetAngle = Mathf::Atan2(m_smoothVelocity.x, m_smoothVelocity.z) * Mathf::Rad2Deg;
    }
    if (!followVelocity) m_smoothTargetAngle = target->eulerAngles().y;

    const float wantedHeight = aim.y + height;
    const Vector3 now = self.position();
    const float yaw =
        Mathf::LerpAngle(self.eulerAngles().y, m_smoothTargetAngle, rotationDamping * dt);
    const float cameraHeight = Mathf::Lerp(now.y, wantedHeight, heightDamping * dt);
    Vector3 place = aim - Quaternion::Euler(0.f, yaw, 0.f) * Vector3::forward() * distance;
    place.y = cameraHeight;
    self.SetPosition(place);
    self.LookAt(aim + Vector3::up() * (height * viewHeightRatio));
}

}  // namespace lintas
