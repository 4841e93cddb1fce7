// CameraController::WarmViews. The first frame a view draws costs the GPU driver far more than
// the ones after it: it builds its state for what that view shows (the cab, its gauge and the
// mirror's target from the driver's seat; other programs in other combinations from outside)
// and takes the meshes seen for the first time. Paid behind the loading cover, a switch later
// costs no more than any other frame of the view it goes to.
#include "camera/camera_controller.h"

namespace lintas {
namespace {
// The first frame of a view draws its screens at once; the second takes what the frame's
// upload budget held back.
constexpr int kFramesEach = 2;
}  // namespace

Routine CameraController::WarmViews(Ref<CameraController> rig) {
    if (!rig || !rig->isActiveAndEnabled()) co_return;
    const ModeEnum chosen = rig->mode;
    const bool mirror = rig->Spion && rig->Spion->activeSelf();
    const bool looks = rig->CameraLooks && rig->CameraLooks->activeSelf();
    for (ModeEnum view : {ModeEnum::Driver, ModeEnum::Orbit, ModeEnum::Cinematic, ModeEnum::Follow}) {
        if (view == ModeEnum::Cinematic && !rig->Cinematic.HasPosts()) continue;
        rig->mode = view;
        rig->ShowDriverExtras(view == ModeEnum::Driver);
        for (int i = 0; i < kFramesEach; ++i) {
            co_await NextFrame{};
            if (!rig) co_return;
        }
    }
    rig->mode = chosen;
    if (rig->Spion) rig->Spion->SetActive(mirror);
    if (rig->CameraLooks) rig->CameraLooks->SetActive(looks);
    co_await NextFrame{};  // the late update puts the chosen view back before the cover drops
}

}  // namespace lintas
