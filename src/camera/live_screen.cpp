// LiveScreen.
#include "camera/live_screen.h"

namespace lintas {

// Enabling and disabling run the same loop over the camera list, which passes over empty
// references.
void LiveScreen::OnEnable() {
    SetCameras(true);
}

void LiveScreen::OnDisable() {
    SetCameras(false);
}

void LiveScreen::SetCameras(bool active) {
    for (const Ref<GameObject>& camera : cameras)
        if (camera) camera->SetActive(active);
}

}  // namespace lintas
