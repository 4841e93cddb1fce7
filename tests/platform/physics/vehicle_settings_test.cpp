// Vehicle parameters from data: a preset, then only the keys given; wrong values are
// logged and leave the preset's value.
#include "platform/physics/vehicle_settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/physics/physics_codecs.h"

namespace lintas {
namespace {

TEST(VehicleSettingsData, KeysOverridePresetAndBadValuesAreLogged) {
    // Has to exist before the read below, so that the messages land in it.
    LogCapture log;
    VehicleSettings s = VehicleSettings::Truck();
    const auto data = nlohmann::json::parse(R"({
        "mass": 15000, "centerOfMass": [0, 1.2, 0.5], "topSpeedKmh": "fast",
        "engine": {"peakTorque": 1500, "torqueCurve": [[800, 0.5], [1600, 1.0]]},
        "gearbox": {"forwardRatios": [5.0, 3.0, -1.0]},
        "wheel": {"radius": 0.55}
    })");
    // Nested objects are merged key by key: `wheel` gives a new radius and keeps the preset's
    // spring. A list is taken or refused as a whole, so the one -1.0 leaves the preset with its
    // full set of ratios.
    ReadVehicleSettings(data, s);
    EXPECT_FLOAT_EQ(s.mass, 15000.f);
    EXPECT_EQ(s.centerOfMass, Vector3(0.f, 1.2f, 0.5f));
    EXPECT_FLOAT_EQ(s.topSpeedKmh, VehicleSettings::Truck().topSpeedKmh);
    EXPECT_FLOAT_EQ(s.engine.peakTorque, 1500.f);
    EXPECT_EQ(s.engine.torqueCurve.size(), 2u);
    EXPECT_EQ(s.gearbox.forwardRatios, VehicleSettings::Truck().gearbox.forwardRatios);
    EXPECT_FLOAT_EQ(s.wheel.radius, 0.55f);
    EXPECT_FLOAT_EQ(s.wheel.spring, VehicleSettings::Truck().wheel.spring);
    EXPECT_TRUE(log.Contains("Vehicle settings: 'topSpeedKmh' is not a number"));
    EXPECT_TRUE(log.Contains("Vehicle settings: 'forwardRatios' must list positive numbers"));
}

TEST(VehicleSettingsData, FieldTakesAPresetNameOrAnObjectOverAPreset) {
    VehicleSettings s;
    // Decode returns an error text, and an empty one means success.
    EXPECT_EQ(FieldCodec<VehicleSettings>::Decode("minibus", s), "");
    EXPECT_FLOAT_EQ(s.mass, VehicleSettings::Minibus().mass);
    // The braces form a JSON object, as each element is a pair that starts with a string. `s`
    // still holds the minibus here, so the coach's wheel radius shows that the named preset is
    // loaded first and the mass laid over it.
    EXPECT_EQ(FieldCodec<VehicleSettings>::Decode({{"preset", "coach"}, {"mass", 13000}}, s), "");
    EXPECT_FLOAT_EQ(s.mass, 13000.f);
    EXPECT_FLOAT_EQ(s.wheel.radius, VehicleSettings::Coach().wheel.radius);
    EXPECT_NE(FieldCodec<VehicleSettings>::Decode("hovercraft", s), "");
    EXPECT_FLOAT_EQ(s.mass, 13000.f) << "a refused value changes nothing";
}

}  // namespace
}  // namespace lintas
