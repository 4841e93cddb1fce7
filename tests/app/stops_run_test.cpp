// The stops and movers of the generated world through the console: a passenger stop boards
// its group through the left door and pays 5 a passenger, once; a cargo point's load goes on
// the roof in place of the one carried; the Ketapang ferry takes the
// vehicle aboard over its ramp, crosses and lets it drive off on the far side; a train passes
// a level crossing with the barriers down, and they rise again once it is by.
#include <gtest/gtest.h>

#include <cmath>

#include "console_fixture.h"

namespace lintas::testing {
namespace {

using nlohmann::json;

class StopsRun : public ConsoleTest {
protected:
    bool WithFixtureWorld() const override { return false; }

    // From the menu to the driving scene of the trip, with its first terrain in.
    void StartTrip(const std::string& origin, const std::string& destination) {
        ASSERT_TRUE(std::filesystem::exists(Runtime::ContentFolder() / "scenes" / "Play.scene.json"))
            << "the world is generated content: build the 'content' target first";
        Ok(R"({"op":"load","scene":"Menu"})");
        Ok(R"({"op":"frames","n":10})");
        Ok(json{{"op", "prefsSet"}, {"key", "KotaAsal"}, {"string", origin}}.dump());
        Ok(json{{"op", "prefsSet"}, {"key", "KotaTujuan"}, {"string", destination}}.dump());
        Ok(R"({"op":"load","scene":"Play"})");
        auto driving = [&] {
            const json players = Ok(R"({"op":"find","tag":"Player"})")["objects"];
            if (players.empty() || players[0]["path"].get<std::string>().rfind("Play/", 0) != 0) return false;
            vehicle_ = players[0]["path"];
            return Scenes().size() == 2 && !IsActive("CanvasLoading");
        };
        ASSERT_TRUE(RunUntil(driving, 20.0));
    }
    json Get(const std::string& path, const std::string& component, const std::string& field) {
        return Ok(json{{"op", "get"}, {"path", path}, {"component", component}, {"field", field}}.dump())["value"];
    }
    void Set(const std::string& path, const std::string& component, const std::string& field, const json& value) {
        Ok(json{{"op", "set"}, {"path", path}, {"component", component}, {"field", field}, {"value", value}}.dump());
    }
    json Trip(const std::string& field) { return Get("Play/GameManager", "GameManager", field); }
    void Axis(const std::string& name, float value) {
        Ok(json{{"op", "axis"}, {"name", name}, {"value", value}, {"layer", "virtual"}}.dump());
    }
    // The vehicle set down at a point, facing along the heading, at rest.
    void PlaceVehicle(const json& at, float heading) {
        Set(vehicle_, "Transform", "position", at);
        Set(vehicle_, "Transform", "eulerAngles", {0, heading, 0});
    }
    int Currency() { return Ok(R"({"op":"prefs"})")["ints"].value("Currency", -1); }

    std::string vehicle_;
};

TEST_F(StopsRun, PassengersWalkInThroughTheLeftDoorToTheirSeatsAndPayFiveEachOnce) {
    StartTrip("Jakarta", "Bandung");
    const json stops = Ok(R"({"op":"find","tag":"Penumpang"})")["objects"];
    ASSERT_FALSE(stops.empty());
    const std::string marker = stops[0]["path"];
    const std::string group = marker.substr(0, marker.rfind('/'));
    const json passengers = Ok(json{{"op", "find"}, {"component", "PenumpangMover"}}.dump())["objects"];
    std::vector<std::string> waiting;
    for (const json& p : passengers)
        if (p["path"].get<std::string>().rfind(group + "/", 0) == 0) waiting.push_back(p["path"]);
    ASSERT_GE(waiting.size(), 3u);

    json at = stops[0]["position"];
    at[1] = at[1].get<float>() + 0.6f;
    PlaceVehicle(at, Get(group, "Transform", "eulerAngles")[1]);
    Ok(R"({"op":"seconds","s":2})");
    ASSERT_TRUE(IsActive("ButtonBukaPintu"));
    const int before = Currency();
    Ok(R"({"op":"click","path":"Play/Canvas/PanelHalte/ButtonBukaPintu"})");
    Ok(R"({"op":"frames","n":2})");
    // The left door opens through the vehicle's door controller.
    EXPECT_EQ(Ok(json{{"op", "get"}, {"path", vehicle_}, {"component", "Pintu"}, {"field", "rotateKiri"}}.dump())["value"], true);

    // Each walks its seat path in through the door, pays at the step and sits down.
    const std::string mount = vehicle_ + "/TitikPenumpang/Rombongan/";
    auto seated = [&] {
        for (const std::string& p : waiting) {
            const std::string name = mount + p.substr(p.rfind('/') + 1);
            if (Get(name, "WaypointMover", "currentWaypoint") != -1) return false;
        }
        return true;
    };
    ASSERT_TRUE(RunUntil(seated, 60.0, 0.5));
    EXPECT_EQ(Currency(), before + 5 * static_cast<int>(waiting.size()));
    const json car = Get(vehicle_, "Transform", "position");
    for (const std::string& p : waiting) {
        const std::string name = mount + p.substr(p.rfind('/') + 1);
        EXPECT_EQ(Get(name, "PenumpangMover", "inSpecialAction"), true) << name;  // sitting
        const json seat = Get(name, "Transform", "position");
        EXPECT_LT(std::hypot(seat[0].get<float>() - car[0].get<float>(), seat[2].get<float>() - car[2].get<float>()), 3.f);
    }
    // The sunk marker is out of reach: the stop does not serve again.
    Ok(R"({"op":"seconds","s":3})");
    EXPECT_FALSE(IsActive("ButtonBukaPintu"));
    EXPECT_EQ(Currency(), before + 5 * static_cast<int>(waiting.size()));
}

TEST_F(StopsRun, CargoGoesOnTheRoofInPlaceOfTheLoadCarried) {
    StartTrip("Jakarta", "Bandung");
    const json points = Ok(R"({"op":"find","tag":"Pickup"})")["objects"];
    ASSERT_FALSE(points.empty());
    const std::string marker = points[0]["path"];
    const std::string group = marker.substr(0, marker.rfind('/'));
    json at = points[0]["position"];
    at[1] = at[1].get<float>() + 0.6f;
    PlaceVehicle(at, Get(group, "Transform", "eulerAngles")[1]);
    Ok(R"({"op":"seconds","s":2})");
    ASSERT_TRUE(IsActive("ButtonPickup"));
    EXPECT_FALSE(Ok(R"({"op":"find","name":"MuatanKosong"})")["objects"].empty());
    Ok(R"({"op":"click","path":"Play/Canvas/PanelHalte/ButtonPickup"})");
    Ok(R"({"op":"frames","n":2})");
    EXPECT_TRUE(Ok(R"({"op":"find","name":"MuatanKosong"})")["objects"].empty());  // the placeholder went
    EXPECT_EQ(Get(vehicle_ + "/TitikMuatan/Barang", "Transform", "localPosition"), json::array({0.0, 0.0, 0.0}));
    Ok(R"({"op":"seconds","s":3})");
    EXPECT_FALSE(IsActive("ButtonPickup"));  // the point served
}

TEST_F(StopsRun, TheFerryTakesTheVehicleAcrossAndItDrivesOffOnTheFarSide) {
    StartTrip("Banyuwangi", "Malang");
    const json ramp = Ok(R"({"op":"find","tag":"PintuKapal"})")["objects"];
    ASSERT_EQ(ramp.size(), 1u);
    const std::string volume = ramp[0]["path"];
    const std::string ferry = volume.substr(0, volume.rfind('/'));
    const float yaw = Get(ferry, "Transform", "eulerAngles")[1];
    const float bow = yaw * 3.14159265f / 180.f;
    // On the quay in the ramp's volume, facing the ferry.
    const json& p = ramp[0]["position"];
    PlaceVehicle({p[0].get<float>() + std::sin(bow) * 3.f, p[1].get<float>() - 1.2f, p[2].get<float>() + std::cos(bow) * 3.f},
                 yaw + 180.f);
    Ok(R"({"op":"seconds","s":2})");
    ASSERT_TRUE(IsActive("ButtonPintuKapal"));
    Ok(R"({"op":"click","path":"Play/Canvas/PanelHalte/ButtonPintuKapal"})");
    Ok(R"({"op":"seconds","s":5})");  // the ramp lowers onto the quay

    Axis("Vertical", 0.6f);
    ASSERT_TRUE(RunUntil([&] { return Trip("KapalMaju") == true; }, 20.0, 0.25));
    Ok(R"({"op":"seconds","s":2.5})");
    Axis("Vertical", 0.f);
    Axis("Jump", 1.f);
    Ok(R"({"op":"seconds","s":3})");
    ASSERT_TRUE(IsActive("ButtonKapal"));
    const json quay = Get(vehicle_, "Transform", "position");
    Ok(R"({"op":"click","path":"Play/Canvas/PanelHalte/ButtonKapal"})");
    Ok(R"({"op":"seconds","s":1})");
    EXPECT_EQ(Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"], ferry + "/" + vehicle_.substr(5));

    // Released at the far quay, back in the driving scene.
    ASSERT_TRUE(RunUntil([&] { return Get(ferry, "WaypointMover", "currentWaypoint") == -1; }, 150.0, 1.0));
    Ok(R"({"op":"frames","n":2})");
    EXPECT_EQ(Ok(R"({"op":"find","tag":"Player"})")["objects"][0]["path"], vehicle_);
    const json across = Get(vehicle_, "Transform", "position");
    EXPECT_GT(std::hypot(across[0].get<float>() - quay[0].get<float>(), across[2].get<float>() - quay[2].get<float>()), 450.f);

    Axis("Jump", 0.f);
    Axis("Vertical", 0.6f);
    Ok(R"({"op":"seconds","s":6})");
    Axis("Vertical", 0.f);
    Axis("Jump", 1.f);
    Ok(R"({"op":"seconds","s":3})");
    const json off = Get(vehicle_, "Transform", "position");
    const json hull = Get(ferry, "Transform", "position");
    EXPECT_GT(std::hypot(off[0].get<float>() - hull[0].get<float>(), off[2].get<float>() - hull[2].get<float>()), 35.f);
    EXPECT_GT(off[1].get<float>(), 1.f);  // on the quay, not in the water
    EXPECT_EQ(Trip("Laut"), false);
}

TEST_F(StopsRun, ATrainPassesTheLevelCrossingWithItsBarriersDown) {
    StartTrip("Solo", "Yogyakarta");
    const json crossing = FindByName("Perlintasan0");
    ASSERT_FALSE(crossing.is_null());
    const std::string sensor = crossing["path"].get<std::string>() + "/Sensor";
    const json at = crossing["position"];
    auto sensorDown = [&] {
        const json found = Ok(R"({"op":"find","name":"Sensor"})");
        for (const json& o : found["objects"])
            if (o["path"] == sensor) return o["active"].get<bool>();
        ADD_FAILURE() << "no " << sensor;
        return false;
    };
    auto trainDistance = [&] {
        const json p = FindByName("Kereta0")["position"];
        return std::hypot(p[0].get<float>() - at[0].get<float>(), p[2].get<float>() - at[2].get<float>());
    };
    // One pass: the set is 83 m long, so it is on the road while its middle is within 45 m.
    bool passed = false, raisedAfter = false;
    for (int i = 0; i < 120 * 5 && !raisedAfter; ++i) {
        Ok(R"({"op":"seconds","s":0.2})");
        const float d = trainDistance();
        const bool down = sensorDown();
        if (d < 45.f) {
            EXPECT_TRUE(down) << "the train is on the crossing " << d << " m off with the barriers up";
            passed = true;
        } else if (passed && d > 90.f) {
            raisedAfter = !down;
        }
    }
    EXPECT_TRUE(passed);
    EXPECT_TRUE(raisedAfter);
}

}  // namespace
}  // namespace lintas::testing
