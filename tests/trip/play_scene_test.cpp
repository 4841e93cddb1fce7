// The real driving scene: its layout description built into a scene file, loaded with every
// module's classes over the fixture world, with its HUD buttons bound to the trip controller
// and its pedal, wheel and toggle controls feeding the vehicle. A vehicle model is turned
// into a player template with the trip's components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/scene/event_binding.h"
#include "platform/scene/scene_folders.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "play_layout.h"
#include "player_vehicles.h"
#include "trip/game_manager.h"
#include "trip_fixture.h"
#include "vehicle/axis_button.h"
#include "vehicle/transmisi.h"

namespace lintas::trip_test {
namespace {

using nlohmann::json;

// The fixture builds the real driving scene from its layout description, writes it with its
// prefabs into a temporary folder and puts that folder ahead of the fixture world's, so that
// StartTrip loads this "Play". Anything a test run has no files for is cut from the layout before
// the build, because the builder and the loader work on whatever the JSON still names. The tests
// then reach HUD objects by their hierarchy path and press them through their own handlers,
// reading the effect back from the trip controller or the vehicle. The last test needs no world:
// it converts one vehicle model and compares JSON.
class PlaySceneTest : public TripTest {
protected:
    // The base set-up has to run first: it sets the whole search path, which would throw away a
    // folder added before it.
    void SetUp() override {
        TripTest::SetUp();
        std::ifstream in(std::filesystem::path(LINTAS_ASSETS) / "scenes" / "Play.layout.json");
        json layout = json::parse(in);
        // No sound or picture folder in tests, nor the generated pictures, render targets and
        // map materials.
        for (const char* field : {"sound", "Parking_Off", "Parking_On"})
            layout["controller"]["fields"].erase(field);
        // A std::function, since the lambda calls itself. Keys are erased before the descent, so
        // nothing below a dropped value is visited, and is_structured lets the walk pass through
        // arrays as well as objects.
        std::function<void(json&)> dropSprites = [&](json& j) {
            if (j.is_object())
                for (const char* asset : {"sprite", "texture", "targetTexture", "material", "icon", "langitMalam",
                                          "ReverseSprite_D", "ReverseSprite_R"})
                    j.erase(asset);
            if (j.is_structured())
                for (json& child : j) dropSprites(child);
        };
        dropSprites(layout);
        // The traffic groups are generated prefabs (pools of generated vehicles): empty here.
        for (json& object : layout["objects"])
            if (object.value("name", "") == "Traffic")
                for (json& group : object["children"]) group.erase("prefab");
        // The cities stand 500 apart along x, in list order: Jakarta at 0, Bandung at 500,
        // Banyuwangi at 3500. No two share a position.
        json cities = json::object();
        float x = 0.f;
        for (const char* city : {"Jakarta", "Bandung", "Semarang", "Solo", "Yogyakarta", "Surabaya",
                                 "Malang", "Banyuwangi"}) {
            cities[city] = {{"position", {x, 0.3, 0}}, {"rotation", {0, 0, 0}}};
            x += 500.f;
        }
        // The one vehicle name given here is why the HUD test expects a Vehicle list of size 1.
        playgen::PlayResult play = playgen::BuildPlayScene({layout, cities, {"FixtureBus"}});
        // A build error ends the set-up here, before any file is written, and gtest then skips the
        // test body.
        ASSERT_EQ(play.error, "");
        // The test's name is part of the folder name, so tests of this fixture running side by
        // side do not overwrite each other's scene.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("trip-play-scene-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        // The stream is a temporary: it is flushed and closed at the end of the statement, so the
        // file is complete before the scene is loaded.
        std::ofstream(folder_ / "Play.scene.json") << play.scene.dump();
        for (const auto& [name, prefab] : play.prefabs)
            std::ofstream(folder_ / (name + ".prefab.json")) << prefab.dump();
        std::ofstream(folder_ / "PetaRute.prefab.json") << RouteMapStandIn().dump();
        std::vector<std::filesystem::path> path = SceneFolders::searchPath();
        // Added in front rather than replacing the path: the terrains and the small menu scene
        // still come from the folders behind it.
        path.insert(path.begin(), folder_);
        SceneFolders::SetSearchPath(path);
    }
    // The route map's world as the scene names it: city markers and an empty route list.
    static json RouteMapStandIn() {
        json markers = json::array();
        for (const char* city : {"Jakarta", "Bandung", "Semarang", "Solo", "Yogyakarta", "Surabaya",
                                 "Malang", "Banyuwangi"})
            markers.push_back({{"name", city}});
        return {{"format", 1},
                {"root",
                 {{"name", "PetaRute"},
                  {"children", {{{"name", "Penanda"}, {"children", markers}}, {{"name", "Rute"}}}}}}};
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        TripTest::TearDown();
    }
    template <class T>
    T* On(const std::string& path) {
        // A missing object is reported with its path and gives null; EXPECT is used because ASSERT
        // cannot return from a function that has a result.
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Invokes the button's event directly, with no pointer or hit test involved, so what is tested
    // is the binding stored in the scene file.
    void Click(const std::string& path) { On<Button>(path)->onClick.Invoke(); }
    std::filesystem::path folder_;
};

// The clicks build on each other and their order matters: the map panel must be open before its
// close button means anything, and the gear button is pressed last because it hides the forward
// pedals.
TEST_F(PlaySceneTest, LoadsWithTheHudWiredToTheTrip) {
    StartTrip();
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    EXPECT_EQ(gm().Rute->text(), "Jakarta - Bandung");
    EXPECT_EQ(gm().Vehicle.size(), 1u);
    EXPECT_TRUE(gm().KontrolSetirKiri->activeSelf());
    EXPECT_FALSE(gm().KontrolTombol->activeSelf());
    EXPECT_TRUE(gm().TrafficMedium->activeSelf());

    Click("Canvas/PanelTopMenu/Parking");
    EXPECT_TRUE(gm().RemStatus);
    Click("Canvas/PanelTopMenu/Peta");
    EXPECT_TRUE(gm().PanelMap->activeSelf());
    Click("Canvas/PanelMap/Tutup");
    EXPECT_FALSE(gm().PanelMap->activeSelf());
    Click("Canvas/PanelTopMenu/Sembunyi");
    EXPECT_TRUE(gm().isKontrol);
    Click("Canvas/PanelKontrol/Sembunyi/Transmisi");
    EXPECT_TRUE(On<Transmisi>("Canvas/PanelKontrol/Sembunyi/Transmisi")->ReverseGear);
    EXPECT_FALSE(GameObject::Find("Canvas/PanelKontrol/Sembunyi/Maju"));  // inactive now
}

// Both controls are held at once, then only the hand brake is let go. The gas stays pressed, so
// the speed reached in the following 2 s shows that the throttle still acts once the brake is off.
TEST_F(PlaySceneTest, PedalsAndHandBrakeReachTheVehicle) {
    StartTrip();
    RunUntil([&] { return !gm().CanvasLoading->activeSelf(); });
    PointerEventData e;
    On<AxisButton>("Canvas/PanelKontrol/Sembunyi/Maju/Gas")->OnPointerDown(e);
    On<AxisButton>("Canvas/PanelKontrol/Sembunyi/HandBrake")->OnPointerDown(e);
    RunFor(0.1f);
    EXPECT_FLOAT_EQ(gm().m_vehicle->throttleInput, 1.f);
    EXPECT_FLOAT_EQ(gm().m_vehicle->handbrakeInput, 1.f);
    On<AxisButton>("Canvas/PanelKontrol/Sembunyi/HandBrake")->OnPointerUp(e);
    RunFor(2.f);
    EXPECT_FLOAT_EQ(gm().m_vehicle->handbrakeInput, 0.f);
    EXPECT_GT(gm().m_vehicle->speed(), 1.f);
}

// One model covers the conversion's cases: plain settings move under "settings", the engine clip
// and the wheel's "steer" are dropped, and the trip's components are added.
TEST(PlayerVehicleTemplate, KeepsTheModelAndAddsTheTripComponents) {
    json model = json::parse(R"({"format": 1, "root": {"name": "Vehicle0", "components": [
        {"class": "VehicleController", "fields": {"mass": 1500}},
        {"class": "VehicleManager", "fields": {"engineClip": "sounds/engine_0.wav",
            "StroboLamp": {"ref": "Fittings/StroboLamp"},
            "LampuDepan": {"ref": "Fittings/LampuDepan"}}},
        {"class": "KapalManager"}],
      "children": [
        {"name": "Wheel0", "components": [{"class": "WheelCollider", "fields": {"radius": 0.4, "steer": true}}]},
        {"name": "Fittings", "children": [
          {"name": "StroboLamp"},
          {"name": "LampuDepan", "components": [{"class": "MeshRenderer"}]}]}]}})");
    playgen::VehicleResult out = playgen::BuildPlayerVehicle(model);
    const json& root = out.prefab["root"];
    EXPECT_EQ(root["tag"], "Player");
    std::vector<std::string> classes;
    for (const json& c : root["components"]) classes.push_back(c["class"]);
    // The order counts in this comparison: the model's three components come first, the two added
    // ones after them.
    EXPECT_EQ(classes, (std::vector<std::string>{"VehicleController", "VehicleManager",
                                                 "KapalManager", "VehiclelInput",
                                                 "SpawnManager"}));
    EXPECT_EQ(root["components"][0]["fields"], json::parse(R"({"settings": {"mass": 1500}})"));
    const json& fittings = root["components"][1]["fields"];
    EXPECT_FALSE(fittings.contains("engineClip"));
    // The key must survive with a null value, as a const json may only be indexed by a key it has.
    // In the model this node has no components, while LampuDepan carries a MeshRenderer and keeps
    // its reference.
    EXPECT_TRUE(fittings["StroboLamp"].is_null());
    EXPECT_EQ(fittings["LampuDepan"]["ref"], "Fittings/LampuDepan");
    EXPECT_EQ(root["children"][0]["components"][0]["fields"],
              json::parse(R"({"settings": {"radius": 0.4}})"));
}

}  // namespace
}  // namespace lintas::trip_test
