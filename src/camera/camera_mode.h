// CameraMode: what each driving camera mode may do, called by the CameraController that owns
// it. `self` is the rig, `target` the vehicle (null when there is none) and `targetOffset` the
// world offset to aim at. Every operation does nothing unless a mode overrides it.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class VehicleManager;

class CameraMode {
public:
    virtual ~CameraMode() = default;

    virtual void SetViewConfig(const VehicleManager& viewConfig) { (void)viewConfig; }
    virtual void Initialize(Transform& self) { (void)self; }
    virtual void OnEnable(Transform& self, Transform* target, Vector3 targetOffset) {
        (void)self, (void)target, (void)targetOffset;
    }
    virtual void Reset(Transform& self, Transform* target, Vector3 targetOffset) {
        (void)self, (void)target, (void)targetOffset;
    }
    virtual void Update(Transform& self, Transform* target, Vector3 targetOffset) {
        (void)self, (void)target, (void)targetOffset;
    }
    virtual void OnDisable(Transform& self, Transform* target, Vector3 targetOffset) {
        (void)self, (void)target, (void)targetOffset;
    }
};

}  // namespace lintas
