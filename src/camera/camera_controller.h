// CameraController: the driving scene's main camera rig. It owns the four modes (driver's
// seat, chase, orbit, trackside), follows the vehicle tagged "Player" and switches modes by
// the player's "Camera" binding (C) or the HUD. The mirror ("Spion") and the look-around buttons show
// only while the driver's seat was entered by cycling. The rig's camera (tagged
// "MainCamera") is the active camera the listener and taps use.
// Depends on the camera modes, core, physics and input.
#pragma once

#include <array>

#include "camera/camera_attach_to.h"
#include "camera/camera_cinematic.h"
#include "camera/camera_mouse_orbit.h"
#include "camera/camera_smooth_follow.h"
#include "platform/physics/layers.h"

namespace lintas {

class Rigidbody;

class CameraController final : public Component {
public:
    enum class ModeEnum { Driver = 0, Follow = 1, Orbit = 2, Cinematic = 3 };
    static constexpr int kModeCount = 4;

    ModeEnum mode = ModeEnum::Follow;
    Ref<Transform> target;
    bool followCenterOfMass = true;
    CameraAttachTo Driver;
    CameraCinematic Cinematic;
    CameraSmoothFollow Follow;
    CameraMouseOrbit Orbit;
    Ref<GameObject> Spion;
    Ref<GameObject> CameraLooks;
    Ref<GameObject> HudGauge;  // hidden in the driver's view, where the cab's own gauge shows
    bool cameraCollisions = true;
    int collisionMask = static_cast<int>(PhysicsLayers::kDefaultCast);

    CameraController();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // HUD buttons.
    void NextCameraMode();
    void CameraSopir();
    void CameraFollow();
    void CameraOrbit();

    // Each view shown in turn for a few frames, then the view and extras as they were: run
    // behind the trip's loading cover so no view's first frame comes on a switch.
    static Routine WarmViews(Ref<CameraController> rig);

    void ResetCamera();
    void SetViewConfig(const VehicleManager& viewConfig);
    void AdquireTarget();
    void ComputeTargetOffset();

    CameraMode& current() { return *m_cameraModes[static_cast<size_t>(mode)]; }

private:
    void FindTarget();
    bool SwitchPressed() const;
    void ShowDriverExtras(bool show);

    Ref<Transform> m_transform;
    ModeEnum m_prevMode = ModeEnum::Follow;
    std::array<CameraMode*, kModeCount> m_cameraModes{};
    Ref<Transform> m_prevTarget;
    Ref<Rigidbody> m_targetRigidbody;
    Vector3 m_localTargetOffset;
    Vector3 m_targetOffset;
};

}  // namespace lintas
