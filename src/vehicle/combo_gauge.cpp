// The needle eases a fifth of the way to its target each frame (the game runs at 60 frames a
// second), so a step in rpm settles in about a third of a second.
#include "vehicle/combo_gauge.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/ui/text.h"

namespace lintas {
namespace {
constexpr float kNeedleLag = 0.8f;
}  // namespace

std::string ComboGauge::GearText(int gear) {
    return std::to_string(std::abs(gear));
}

std::string ComboGauge::SpeedText(float metresPerSecond) {
    return std::to_string(std::lround(std::fabs(metresPerSecond * 3.6f)));
}

void ComboGauge::Start() {
    angle = startAngle;
    if (maxValue <= 0.f)
        Log::Warning("ComboGauge on '" + name() + "': maxValue " + std::to_string(maxValue) +
                     " is not a positive rpm; the needle stays at rest");
    FindPlayer();
}

void ComboGauge::FindPlayer() {
    GameObject* found = GameObject::FindWithTag("Player");
    if (!found) return;
    player = found->GetComponent<VehicleController>();
    vehicleManager = found->GetComponent<VehicleManager>();
}

void ComboGauge::Update() {
    // The driving scene places the vehicle after the gauge may have started.
    if (!player || !vehicleManager) FindPlayer();
    VehicleManager* manager = vehicleManager.get();
    if (!manager) return;
    currentValue = std::fabs(manager->simulatedEngineRpm());
    const std::string gearText = GearText(manager->simulatedGear());
    const std::string speedText = player ? SpeedText(player->speed()) : std::string();
    if (Text* gear = Gear.get()) gear->SetText(gearText);
    if (Text* speed = Speed.get(); speed && player) speed->SetText(speedText);
    ShowOnLabels(gearText, speedText);
    TurnNeedle(currentValue);
}

void ComboGauge::TurnNeedle(float rpm) {
    percent = maxValue > 0.f ? Mathf::Clamp01(rpm / maxValue) : 0.f;
    prevAngle = angle;
    const float target = startAngle + percent * (endAngle - startAngle);
    angle = target + kNeedleLag * (prevAngle - target);
    GameObject* hand = needle.get();
    if (!hand) return;
    // About the needle's own axis, in its dial's frame: on a dashboard the vehicle's roll is
    // the dial's too, and must not move the needle across the scale.
    const Vector3 euler = hand->transform().localEulerAngles();
    hand->transform().SetLocalEulerAngles({euler.x, euler.y, angle});
}

}  // namespace lintas
