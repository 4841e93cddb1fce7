// Turntable and stage switch.
#include "menu/garage_stage.h"

#include "platform/core/world.h"

namespace lintas {

void GarageTurntable::Update() {
    // Scaling by the frame time makes the speed independent of frame rate: 12 degrees per second
    // is one turn in 30 seconds.
    transform().Rotate(Vector3::up(), degreesPerSecond * Time::deltaTime(), Space::World);
}

void PanelStage::OnEnable() {
    if (stage) stage->SetActive(true);
}

void PanelStage::OnDisable() {
    if (stage) stage->SetActive(false);
}

}  // namespace lintas
