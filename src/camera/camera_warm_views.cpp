// CameraController::WarmViews. The first frame a view draws costs the GPU driver far more than
// the ones after it: it builds its state for what that view shows (the cab, its gauge and the
// mirror's target from the driver's seat; other programs in other combinations from outside)
// and takes the meshes seen for the first time. The in-cab screens (the GPS map and the
// surround view) draw into targets of their own, so both are shown with the driver's seat,
// whichever of them the player has on. Paid behind the loading cover, a switch or a screen
// button later costs no more than any other frame of what it shows.
#include <array>

#include "camera/camera_controller.h"
#include "trip/game_manager.h"

namespace lintas {
namespace {
// The first frame of a view draws its screens at once; the second takes what the frame's
// upload budget held back.
constexpr int kFramesEach = 2;

// Objects shown for the warm frames and put back as they were.
class ShownForWarming {
public:
    void Show(const Ref<GameObject>& object) {
        if (!object) return;
        kept_.push_back({object, object->activeSelf()});
        object->SetActive(true);
    }
    void PutBack() {
        for (const auto& [object, was] : kept_)
            if (object) object->SetActive(was);
        kept_.clear();
    }

private:
    std::vector<std::pair<Ref<GameObject>, bool>> kept_;
};

void ShowCabScreens(const World& world, ShownForWarming& shown) {
    for (Component* found : world.FindComponentsOfType(TypeOf<GameManager>())) {
        const auto* trip = static_cast<GameManager*>(found);
        for (const Ref<GameObject>& screen : {trip->LayarGPS, trip->CameraGPS, trip->Layar360, trip->Camera360})
            shown.Show(screen);
    }
}
}  // namespace

Routine CameraController::WarmViews(Ref<CameraController> rig) {
    if (!rig || !rig->isActiveAndEnabled()) co_return;
    const ModeEnum chosen = rig->mode;
    const bool mirror = rig->Spion && rig->Spion->activeSelf();
    const bool looks = rig->CameraLooks && rig->CameraLooks->activeSelf();
    ShownForWarming screens;
    for (ModeEnum view : {ModeEnum::Driver, ModeEnum::Orbit, ModeEnum::Cinematic, ModeEnum::Follow}) {
        if (view == ModeEnum::Cinematic && !rig->Cinematic.HasPosts()) continue;
        rig->mode = view;
        rig->ShowDriverExtras(view == ModeEnum::Driver);
        if (view == ModeEnum::Driver) ShowCabScreens(rig->world(), screens);
        for (int i = 0; i < kFramesEach; ++i) {
            co_await NextFrame{};
            if (!rig) co_return;
        }
        screens.PutBack();
    }
    rig->mode = chosen;
    if (rig->Spion) rig->Spion->SetActive(mirror);
    if (rig->CameraLooks) rig->CameraLooks->SetActive(looks);
    co_await NextFrame{};  // the late update puts the chosen view back before the cover drops
}

}  // namespace lintas
