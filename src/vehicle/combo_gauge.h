// ComboGauge: a dashboard instrument — a needle for the engine rpm the vehicle's
// VehicleManager simulates, and two texts, the simulated gear and the road speed in km/h.
// It reads the player's vehicle (found by the "Player" tag) every frame and can stand in any
// canvas or on a cab's dashboard: the needle is any object, turned about its own z axis, and
// the readouts are UI texts or, on a dashboard, text meshes. Split: combo_gauge.cpp,
// combo_gauge_labels.cpp (the text meshes, apart from the UI's headers).
// Depends on core, physics (VehicleController), ui (Text), render (TextMesh) and
// vehicle_manager.h.
#pragma once

#include "platform/core/object.h"
#include "platform/physics/vehicle_controller.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {

class Text;
class TextMesh;

class ComboGauge final : public Component {
public:
    Ref<Text> Gear;
    Ref<Text> Speed;
    Ref<TextMesh> GearLabel;   // the same readouts standing on a cab's dashboard
    Ref<TextMesh> SpeedLabel;
    Ref<VehicleController> player;
    Ref<VehicleManager> vehicleManager;
    float maxValue = 0.f;       // rpm at full scale; must be set positive
    float startAngle = 574.f;   // needle at zero, degrees
    float endAngle = 325.f;     // needle at full scale
    Ref<GameObject> needle;
    float currentValue = 0.f;
    float angle = 0.f;
    float prevAngle = 0.f;
    float percent = 0.f;

    // The texts for a gear and a signed speed in m/s.
    [[nodiscard]] static std::string GearText(int gear);
    [[nodiscard]] static std::string SpeedText(float metresPerSecond);

    void Start() override;
    void Update() override;

private:
    void FindPlayer();
    void ShowOnLabels(const std::string& gear, const std::string& speed);
    void TurnNeedle(float rpm);
};

}  // namespace lintas
