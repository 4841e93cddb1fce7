// CamInvert: makes its camera a mirror. The image is flipped left to right through the
// projection, and faces are culled the other way round while it draws so the flipped winding
// still shows front faces. Depends on render.
#pragma once

#include "platform/render/camera.h"

namespace lintas {

class CamInvert final : public Component, public CameraListener {
public:
    Ref<Camera> cam;

    void Awake() override;
    void OnPreCull(Camera& camera) override;
    void OnPreRender(Camera& camera) override;
    void OnPostRender(Camera& camera) override;
};

}  // namespace lintas
