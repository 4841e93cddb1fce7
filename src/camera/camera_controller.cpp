// CameraController. The late update runs after the vehicle and the trip loop have moved things
// this frame, so the view never trails the vehicle by a frame.
#include "camera/camera_controller.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_map.h"
#include "platform/physics/rigidbody.h"
#include "trip/game_manager.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

// Runs one of four view modes on the rig and handles the change between them. Update looks the
// vehicle up; LateUpdate then takes over a new vehicle, refreshes the aim offset, reads the switch
// key, completes a pending mode change and updates the active mode, in that order. The methods
// that choose a view only set the mode and at times the driver extras; the handover happens when
// LateUpdate finds it different from m_prevMode. OnEnable must come first, since it fills the mode
// table that current() indexes.
CameraController::CameraController() {
    Driver.fallback = &Follow;
}

void CameraController::OnEnable() {
    m_transform = &transform();
    // The order must match ModeEnum, whose values index this table.
    m_cameraModes = {&Driver, &Follow, &Orbit, &Cinematic};
    for (CameraMode* m : m_cameraModes) m->Initialize(*m_transform);
    AdquireTarget();
    ComputeTargetOffset();
    m_prevTarget = target;
    current().OnEnable(*m_transform, target.get(), m_targetOffset);
    // The offset is known only now, so this repeats any reset AdquireTarget made before it was
    // computed.
    current().Reset(*m_transform, target.get(), m_targetOffset);
    m_prevMode = mode;
}

void CameraController::Start() {
    FindTarget();
    Spion = GameObject::FindWithTag("Spion");
    if (Spion) Spion->SetActive(false);
    for (Component* found : world().FindComponentsOfType(TypeOf<GameManager>()))
        static_cast<GameManager*>(found)->BehindFirstCover(
            [rig = Ref<CameraController>(this)] { return WarmViews(rig); });
}

void CameraController::Update() {
    FindTarget();
}

void CameraController::FindTarget() {
    GameObject* player = GameObject::FindWithTag("Player");
    target = player ? &player->transform() : nullptr;
}

bool CameraController::SwitchPressed() const {
    return InputMap::Down("Camera");
}

void CameraController::LateUpdate() {
    if (target.get() != m_prevTarget.get()) {
        AdquireTarget();
        m_prevTarget = target;
    }
    ComputeTargetOffset();
    if (SwitchPressed()) NextCameraMode();
    if (mode != m_prevMode) {
        // current() already gives the new mode here, so the one being left is reached through
        // m_prevMode. It finishes before the new one starts, as both act on the same rig.
        m_cameraModes[static_cast<size_t>(m_prevMode)]->OnDisable(*m_transform, target.get(),
                                                                  m_targetOffset);
        current().OnEnable(*m_transform, target.get(), m_targetOffset);
        current().Reset(*m_transform, target.get(), m_targetOffset);
        m_prevMode = mode;
        // However the view was chosen, the cab's own gauge shows in the driver's seat.
        if (HudGauge) HudGauge->SetActive(mode != ModeEnum::Driver);
    }
    current().Update(*m_transform, target.get(), m_targetOffset);
}

void CameraController::OnDisable() {
    if (m_transform) current().OnDisable(*m_transform, target.get(), m_targetOffset);
}

void CameraController::NextCameraMode() {
    if (!enabled()) return;
    // From Orbit, (2 + 1) % 4 gives Cinematic, which becomes Driver when there are no posts; from
    // Cinematic, (3 + 1) % 4 wraps round to Driver.
    int next = (static_cast<int>(mode) + 1) % kModeCount;
    // Without posts there is nowhere to stand: the cycle goes on to the driver's seat.
    if (static_cast<ModeEnum>(next) == ModeEnum::Cinematic && !Cinematic.HasPosts()) {
        Log::Info("No trackside camera posts on this terrain: the trackside view is skipped");
        next = static_cast<int>(ModeEnum::Driver);
    }
    mode = static_cast<ModeEnum>(next);
    ShowDriverExtras(mode == ModeEnum::Driver);
}

void CameraController::CameraSopir() {
    mode = ModeEnum::Driver;
}

void CameraController::CameraFollow() {
    mode = ModeEnum::Follow;
}

void CameraController::CameraOrbit() {
    mode = ModeEnum::Orbit;
    ShowDriverExtras(false);
}

void CameraController::ShowDriverExtras(bool show) {
    if (Spion) Spion->SetActive(show);
    if (CameraLooks) CameraLooks->SetActive(show);
}

void CameraController::ResetCamera() {
    if (isActiveAndEnabled() && m_transform)
        current().Reset(*m_transform, target.get(), m_targetOffset);
}

void CameraController::SetViewConfig(const VehicleManager& viewConfig) {
    // Every mode is told, not just the active one, so a later switch already has this vehicle's
    // settings. The table holds null pointers until OnEnable has run.
    for (CameraMode* m : m_cameraModes) m->SetViewConfig(viewConfig);
}

void CameraController::AdquireTarget() {
    if (target)
        if (const auto* viewConfig = target->gameObject().GetComponent<VehicleManager>())
            SetViewConfig(*viewConfig);
    // Without a rigidbody ComputeTargetOffset yields zero, and the modes aim at the vehicle's
    // origin.
    m_targetRigidbody = followCenterOfMass && target
                            ? target->gameObject().GetComponent<Rigidbody>()
                            : nullptr;
    if (m_targetRigidbody) m_localTargetOffset = m_targetRigidbody->centerOfMass();
    ResetCamera();
}

void CameraController::ComputeTargetOffset() {
    // The centre of mass is kept in the vehicle's own axes, so it is turned into world axes afresh
    // as the vehicle turns: (0, 0, 1) becomes (1, 0, 0) at a yaw of 90 degrees.
    m_targetOffset = followCenterOfMass && m_targetRigidbody && target
                         ? target->rotation() * m_localTargetOffset
                         : Vector3::zero();
}

}  // namespace lintas
