// ComboGauge: the needle easing toward the rpm's place on the scale, the gear and km/h
// texts, and a gauge with no full-scale rpm refused instead of divided by.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/physics_scene.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/text.h"
#include "vehicle/combo_gauge.h"

namespace lintas {
namespace {

class Gauge : public ::testing::Test, public physics_test::PhysicsScene {
protected:
    void SetUp() override {
        GameObject* bus = world.CreateGameObject("Bus");
        bus->SetTag("Player");
        auto* body = bus->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        vehicle = bus->AddComponent<VehicleController>();
        manager = bus->AddComponent<VehicleManager>();
        GameObject* dial = world.CreateGameObject("Dial");
        gauge = dial->AddComponent<ComboGauge>();
        gauge->maxValue = 6000.f;
        gauge->needle = world.CreateGameObject("Jarum");
        gauge->Gear = world.CreateGameObject("Gigi")->AddComponent<Text>();
        gauge->Speed = world.CreateGameObject("Kecepatan")->AddComponent<Text>();
    }

    // One frame with the vehicle's engine showing `rpm` in `gear` and rolling at `speed`.
    void Show(float rpm, int gear, float speed) {
        manager->m_engineRpm = rpm;
        manager->m_gear = gear;
        vehicle->rigidbody()->SetVelocity({0.f, 0.f, speed});
        Step();
    }

    float NeedleZ() const { return gauge->needle->transform().eulerAngles().z; }

    VehicleController* vehicle = nullptr;
    VehicleManager* manager = nullptr;
    ComboGauge* gauge = nullptr;
};

// Angles compared on the circle: 574 and 214 are one needle position.
float Wrapped(float degrees) {
    return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
}

TEST_F(Gauge, NeedleEasesAFifthOfTheWayEachFrameAndTextsReadTheVehicle) {
    const struct {
        float rpm;
        int gear;
        float speed;
        const char* gearText;
        const char* speedText;
    } frames[] = {
        {3000.f, 2, 12.5f, "2", "45"},  // 45 km/h
        {3000.f, -1, -4.2f, "1", "15"},  // reversing: no sign on either
        {3000.f, 0, 0.f, "0", "0"},
    };
    Show(frames[0].rpm, frames[0].gear, frames[0].speed);
    EXPECT_EQ(gauge->player.get(), vehicle);
    EXPECT_EQ(gauge->vehicleManager.get(), manager);
    EXPECT_NEAR(gauge->percent, 0.5f, 1e-6f);
    EXPECT_NEAR(gauge->angle, 549.1f, 1e-3f) << "449.5 + 0.8 x (574 - 449.5)";
    EXPECT_NEAR(Wrapped(NeedleZ()), Wrapped(549.1f), 1e-2f);
    for (const auto& f : frames) {
        Show(f.rpm, f.gear, f.speed);
        Show(f.rpm, f.gear, f.speed);  // the speed is read after a physics step
        EXPECT_EQ(gauge->Gear->text(), f.gearText);
        EXPECT_EQ(gauge->Speed->text(), f.speedText);
    }
    for (int i = 0; i < 60; ++i) Show(9000.f, 5, 30.f);
    EXPECT_NEAR(gauge->angle, 325.f, 0.05f) << "above full scale it settles at the end";
    EXPECT_NEAR(gauge->currentValue, 9000.f, 1e-3f);
}

// On a cab's dashboard the dial rolls with the vehicle: the needle turns in the dial's frame,
// and the text meshes read as the HUD texts do.
TEST_F(Gauge, OnARolledDashboardTheNeedleKeepsItsPlaceOnTheDial) {
    GameObject* dash = world.CreateGameObject("Dasbor");
    dash->transform().SetRotation(Quaternion::Euler(0.f, 30.f, 8.f));
    gauge->needle->transform().SetParent(&dash->transform(), false);
    gauge->GearLabel = world.CreateGameObject("Gigi")->AddComponent<TextMesh>();
    gauge->SpeedLabel = world.CreateGameObject("Kecepatan")->AddComponent<TextMesh>();
    for (int i = 0; i < 60; ++i) Show(3000.f, 2, 12.5f);
    EXPECT_NEAR(Wrapped(gauge->needle->transform().localEulerAngles().z), Wrapped(gauge->angle), 0.05f);
    EXPECT_EQ(gauge->GearLabel->text(), "2");
    EXPECT_EQ(gauge->SpeedLabel->text(), "45");
}

TEST_F(Gauge, WithoutAPositiveFullScaleItWarnsOnceAndTheNeedleRests) {
    gauge->maxValue = 0.f;
    const std::uint64_t since = Log::lastNumber();
    for (int i = 0; i < 10; ++i) Show(3000.f, 3, 10.f);
    int warnings = 0;
    for (const LogLine& line : Log::Since(since))
        warnings += line.text.find("ComboGauge") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_FLOAT_EQ(gauge->angle, 574.f);
    EXPECT_FALSE(std::isnan(NeedleZ()));
    EXPECT_EQ(gauge->Gear->text(), "3") << "the texts still read";
}

}  // namespace
}  // namespace lintas
