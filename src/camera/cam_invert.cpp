// CamInvert.
#include "camera/cam_invert.h"

#include "platform/render/render_settings.h"

namespace lintas {

void CamInvert::Awake() {
    cam = GetComponent<Camera>();
}

void CamInvert::OnPreCull(Camera& camera) {
    // The flip multiplies the current projection, so without the reset a second pass would undo
    // the mirror.
    camera.ResetWorldToCameraMatrix();
    camera.ResetProjectionMatrix();
    camera.SetProjectionMatrix(camera.projectionMatrix() * Matrix4x4::Scale({-1.f, 1.f, 1.f}));
}

void CamInvert::OnPreRender(Camera& camera) {
    (void)camera;
    RenderState::SetInvertCulling(true);
}

void CamInvert::OnPostRender(Camera& camera) {
    (void)camera;
    // The switch is static, not per camera, so it is put back before others draw.
    RenderState::SetInvertCulling(false);
}

}  // namespace lintas
