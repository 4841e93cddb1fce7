// CameraMouseOrbit.
#include "camera/camera_mouse_orbit.h"

#include <cmath>

#include "camera/camera_controller.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/vehicle_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Swings the rig round the vehicle from touch and wheel input. Each Update applies the momentum
// left by earlier frames, eases the distance, places the rig and reads the pointers last, so a
// drag shows from the next frame on. Two distances are kept: distance is the wanted one, set by
// the vehicle, a pinch or the wheel, and m_orbitDistance trails it. Place relies on the rotation
// Update has just stored.
void CameraMouseOrbit::SetViewConfig(const VehicleManager& viewConfig) {
    distance = viewConfig.viewDistance;
}

void CameraMouseOrbit::Initialize(Transform& self) {
    controller = self.gameObject().GetComponent<CameraController>();
    m_camera = self.gameObject().GetComponentInChildren<Camera>(true);
    const Vector3 euler = self.eulerAngles();
    rotationYAxis = euler.y;
    rotationXAxis = euler.x;
    // On the first enable this is the default, as the controller passes on the vehicle's settings
    // only after Initialize; the view then eases to the vehicle's distance.
    m_orbitDistance = distance;
    eventSystem = EventSystem::current();
}

void CameraMouseOrbit::Reset(Transform& self, Transform* target, Vector3 targetOffset) {
    (void)self, (void)targetOffset;
    m_vehicle = target ? target->gameObject().GetComponent<VehicleController>() : nullptr;
}

void CameraMouseOrbit::Update(Transform& self, Transform* target, Vector3 targetOffset) {
    if (!target) return;
    const float dt = Time::deltaTime();
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    // At 60 frames a second 5 * dt is about 0.083, so a swing loses about a twelfth of its speed
    // each frame.
    velocityX = Mathf::Lerp(velocityX, 0.f, 5.f * dt);
    velocityY = Mathf::Lerp(velocityY, 0.f, 5.f * dt);
    m_orbitDistance = Mathf::Lerp(m_orbitDistance, distance, 5.f * dt);
    rotationXAxis = Mathf::Clamp(rotationXAxis, kMinPitch, kMaxPitch);
    rotation = Quaternion::Euler(rotationXAxis, rotationYAxis, 0.f);
    self.SetRotation(rotation);
    Place(self, target->position() + targetOffset);
    if (!eventSystem) eventSystem = EventSystem::current();
    uiBlocking = eventSystem && PointerOverUi();
    if (!uiBlocking) ReadPointers(dt);
}

// Behind the aim along the view, no farther than the first thing in the way.
void CameraMouseOrbit::Place(Transform& self, Vector3 aim) const {
    const Vector3 back = rotation * Vector3::back();
    float reach = m_orbitDistance;
    if (m_vehicle && controller && controller->cameraCollisions) {
        float radius = 0.f;
        if (m_camera) {
            const float halfFov = m_camera->fieldOfView() * 0.5f * Mathf::Deg2Rad;
            // Half the near plane's height plus a margin, so the cast keeps room for the picture's
            // edge and not just its centre: a near plane of 0.3 and a 60 degree view give about
            // 0.22.
            radius = m_camera->nearClipPlane() * std::tan(halfFov) + 0.05f;
            reach = std::max(0.f, m_orbitDistance - m_camera->nearClipPlane());
        }
        RaycastHit hit;
        if (m_vehicle->CastIgnoringVehicle(aim, back, reach, radius,
                                           static_cast<LayerMask>(controller->collisionMask), hit))
            reach = hit.distance;
    }
    self.SetPosition(aim + back * reach);
}

bool CameraMouseOrbit::PointerOverUi() const {
    // Needs a non-null eventSystem, which Update checks first. One pointer over the interface
    // blocks the whole frame's input, wheel included.
    if (eventSystem->IsPointerOverGameObject()) return true;
    for (const Touch& touch : Input::touches())
        if (touch.fingerId <= 2 && eventSystem->IsPointerOverGameObject(touch.fingerId))
            return true;
    return false;
}

void CameraMouseOrbit::ReadPointers(float dt) {
    const auto touches = Input::touches();
    if (touches.size() == 1) {
        const Touch& t = touches[0];
        // The added 0.001 keeps the division finite when the touch reports no elapsed time.
        const float scale = dt / (t.deltaTime + 0.001f) * 0.03f;
        velocityX += t.deltaPosition.x * scale;
        velocityY += t.deltaPosition.y * scale;
    } else if (touches.size() == 2) {
        const Touch &a = touches[0], &b = touches[1];
        const float before = Vector2::Distance(a.position - a.deltaPosition,
                                               b.position - b.deltaPosition);
        const float now = Vector2::Distance(a.position, b.position);
        // The large factor drives even a one-pixel change to a limit, so a pinch sets the
        // direction and the easing below sets the speed. Spreading the fingers aims at
        // distanceMin: from 10 with a dt of 0.02, the step is 3 percent of the gap of 7, giving
        // 9.79.
        const float goal =
            Mathf::Clamp(distance + (before - now) * 100000.f * 3.f, distanceMin, distanceMax);
        distance = Mathf::Lerp(distance, goal, 1.5f * dt);
    }
    const float wheel = Input::mouseScrollDelta().y;
    // A wheel value of 1 takes a distance of 10 to 8.8, and -1 takes it to 11.2.
    if (wheel != 0.f)
        distance = Mathf::Clamp(distance * (1.f - kWheelStep * wheel), distanceMin, distanceMax);
}

}  // namespace lintas
