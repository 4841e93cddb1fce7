// CameraMouseOrbit, the orbit mode: one finger (or the mouse held down) swings the view round
// the vehicle with momentum, two fingers pinch the distance and the mouse wheel steps it; the
// pitch stays between 2 and 80 degrees, and a cast that ignores the vehicle keeps the view out
// of walls and hills. Fingers over the HUD do not orbit. Depends on camera_mode.h, physics,
// render, input and the UI event system.
#pragma once

#include "camera/camera_mode.h"

namespace lintas {

class Camera;
class CameraController;
class EventSystem;
class VehicleController;

class CameraMouseOrbit final : public CameraMode {
public:
    static constexpr float kMinPitch = 2.f;
    static constexpr float kMaxPitch = 80.f;
    // Each wheel notch moves the zoom target by this share of the distance.
    static constexpr float kWheelStep = 0.12f;

    Ref<CameraController> controller;
    float distance = 10.f;
    bool doOrbit = false;
    Ref<VehicleController> m_vehicle;
    Ref<Camera> m_camera;
    float distanceMin = 3.f;
    float distanceMax = 50.f;
    float rotationYAxis = 0.f;
    float rotationXAxis = 0.f;
    float m_orbitDistance = 10.f;
    Quaternion rotation;
    float velocityX = 0.f;
    float velocityY = 0.f;
    Ref<EventSystem> eventSystem;
    bool uiBlocking = false;

    void SetViewConfig(const VehicleManager& viewConfig) override;
    void Initialize(Transform& self) override;
    void Reset(Transform& self, Transform* target, Vector3 targetOffset) override;
    void Update(Transform& self, Transform* target, Vector3 targetOffset) override;

private:
    void Place(Transform& self, Vector3 aim) const;
    bool PointerOverUi() const;
    void ReadPointers(float dt);
};

}  // namespace lintas
