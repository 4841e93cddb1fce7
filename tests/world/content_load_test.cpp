// The generated content as the game loads it: every scene and every vehicle template in the
// content folder loads through the scene module with every module's classes registered, and
// the furniture that moves is wired to work (crossing barriers, the ferry ramp, junctions).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "app/ui_asset_bridge.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_types.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_assets.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_runtime.h"
#include "trip/penumpang_manager.h"
#include "world/kapal_manager.h"
#include "world/perempatan.h"

namespace lintas {
namespace {

namespace fs = std::filesystem;

// Loads the generated scenes and prefabs through SceneManager, then checks that a few placed
// objects behave once the world runs. The fixture registers types and asset loaders once, and
// before each test points the global scene search path at a temporary folder followed by the
// content's own. Place writes a one-prefab scene into the temporary folder and Load steps the
// world until a scene is in, so prefabs and levels take the same route. The behaviour tests find
// objects by path, tag or child index, so they depend on the names and child order in the content.
const fs::path kContent = LINTAS_TEST_CONTENT_DIR;


// Names of the files in the scenes folder ending in `suffix`, sorted.
std::vector<std::string> ContentNames(const std::string& suffix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kContent / "scenes")) {
        const std::string file = entry.path().filename().string();
        // The strict comparison drops a file whose whole name is the suffix, which would give an
        // empty name. "Terrain1.scene.json" has 19 characters and loses the last 11, leaving
        // "Terrain1".
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.push_back(file.substr(0, file.size() - suffix.size()));
    }
    // A directory iterator gives entries in no specified order; sorting makes the load order the
    // same on every run.
    std::sort(names.begin(), names.end());
    return names;
}

class ContentLoadTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture is built; every load in the suite relies on what is
    // registered here.
    static void SetUpTestSuite() {
        RegisterAllTypes(TypeRegistry::Global());
        RegisterRenderAssetLoaders({kContent});
        InstallUiAssetResolvers();
        RegisterAudioClipLoader({kContent});
    }
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running, so content that was not
        // built is reported here and not as a load error.
        ASSERT_TRUE(fs::is_directory(kContent / "scenes")) << "build the content target first";
        previousPath_ = SceneFolders::searchPath();
        placements_ = fs::path(::testing::TempDir()) / "lintas_content_placements";
        fs::create_directories(placements_);
        // The path needs both folders: Place writes its scenes to the first, and the levels and
        // prefab files are in the second.
        SceneFolders::SetSearchPath({placements_, kContent / "scenes"});
    }
    // The search path outlives the fixture, so the saved one goes back for whatever runs next in
    // this process.
    void TearDown() override {
        SceneFolders::SetSearchPath(previousPath_);
        PrefabLibrary::Reset();
    }

    // Loads a scene as a single load and runs frames until it is in; the loader's error or "".
    std::string Load(const std::string& scene) {
        AsyncOperation load = SceneManager::LoadScene(scene);
        // Loading advances as the world steps. The frame limit turns a load that never finishes
        // into "still loading" where the test would otherwise hang.
        for (int frame = 0; frame < 20000 && !load.isDone(); ++frame) world_.Step();
        if (!load.isDone()) return "still loading";
        // The error is checked before the scene, so a failed load reports the loader's own message
        // and not just "not loaded".
        if (!load.error().empty()) return load.error();
        return SceneManager::GetSceneByName(scene).isLoaded() ? "" : "not loaded";
    }
    // A scene that holds one instance of the prefab, so the template is built as a level would.
    std::string Place(const std::string& prefab) {
        // The prefix keeps the scene's name apart from the prefab's: "Vehicle0" is placed by the
        // scene "PlacingVehicle0".
        const std::string scene = "Placing" + prefab;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Load reads it.
        std::ofstream(placements_ / (scene + ".scene.json"))
            << R"({"format": 1, "objects": [{"prefab": ")" << prefab << R"("}]})";
        return scene;
    }
    // Null means either no object at the path or no Animator on it; callers assert before using
    // the result.
    static Animator* AnimatorAt(std::string_view path) {
        GameObject* object = GameObject::Find(path);
        return object ? object->GetComponent<Animator>() : nullptr;
    }

    // A vehicle template placed on the first object with the tag, then a few physics steps.
    GameObject* DriveOnto(std::string_view tag) {
        GameObject* marker = GameObject::FindWithTag(tag);
        GameObject* vehicle = runtime_.Template("Vehicle0");
        // Null covers a missing marker and a missing template alike, so the tests assert on the
        // result first.
        if (!marker || !vehicle) return nullptr;
        GameObject* clone = Object::Instantiate(*vehicle, marker->transform().position(),
                                                marker->transform().rotation());
        // The sensors set their fields from trigger callbacks, so physics has to step before a
        // test reads them.
        world_.RunFor(0.1f);
        return clone;
    }

    // The runtime and the physics system are built on world_, so it is declared before them and
    // destroyed after them.
    World world_;
    AudioEngine audio_{std::make_unique<SilentBackend>()};
    SceneRuntime runtime_{world_};
    PhysicsSystem physics_{world_};
    std::vector<fs::path> previousPath_;
    fs::path placements_;
};

TEST_F(ContentLoadTest, EverySceneLoads) {
    const std::vector<std::string> scenes = ContentNames(".scene.json");
    // Without this, an empty folder would pass with nothing checked.
    ASSERT_FALSE(scenes.empty());
    // A non-fatal check lets the loop go on, so one run names every scene that fails.
    for (const std::string& scene : scenes) EXPECT_EQ(Load(scene), "") << scene;
}

TEST_F(ContentLoadTest, EveryPrefabLoads) {
    const std::vector<std::string> prefabs = ContentNames(".prefab.json");
    ASSERT_FALSE(prefabs.empty());
    for (const std::string& prefab : prefabs) EXPECT_EQ(Load(Place(prefab)), "") << prefab;
}

TEST_F(ContentLoadTest, WipersWaitParkedUntilSwitchedOn) {
    ASSERT_EQ(Load(Place("Vehicle0")), "");
    Animator* wiper = AnimatorAt("Vehicle0/Fittings/WiperKiri");
    ASSERT_NE(wiper, nullptr);
    EXPECT_FALSE(wiper->enabled());
    // Taken before any time passes, so both the still and the moving check compare with the same
    // starting rotation.
    const Quaternion parked = wiper->transform().localRotation();
    world_.RunFor(0.3f);
    EXPECT_TRUE(wiper->transform().localRotation() == parked);
    // The same 0.3 s that left the disabled wiper in place must now turn it by more than 30
    // degrees.
    wiper->SetEnabled(true);
    world_.RunFor(0.3f);
    EXPECT_GT(Quaternion::Angle(wiper->transform().localRotation(), parked), 30.f);
    EXPECT_EQ(wiper->currentState(), "Wipe");
}

// Where the far end of a crossing's arm is, above the road.
float ArmTipHeight(const Transform& barrier, float reach) {
    // reach is a local x, and its sign picks the side the arm extends to. At unit scale a level
    // arm gives 1; one swung up 80 degrees with reach 7 gives 7 * sin 80 + cos 80, about 7.07.
    return barrier.TransformPoint({reach, 1.f, 0}).y - barrier.position().y;
}

TEST_F(ContentLoadTest, CrossingBarriersStandOpenAndCloseAcrossTheRoad) {
    ASSERT_EQ(Load("Terrain13"), "");
    GameObject* root = SceneManager::GetSceneByName("Terrain13").get()->FindRoot("PerlintasanKA");
    ASSERT_NE(root, nullptr);
    Transform* crossing = root->transform().GetChild(0);
    ASSERT_NE(crossing, nullptr);
    world_.RunFor(3.5f);  // the barriers rise as the scene comes in
    for (int i : {1, 2}) {
        // The second barrier's arm points the other way, so its tip is at negative x.
        const float reach = i == 1 ? 7.f : -7.f;
        Transform& barrier = *crossing->GetChild(i);
        EXPECT_GT(ArmTipHeight(barrier, reach), 5.f) << barrier.gameObject().name();
        barrier.gameObject().GetComponent<Animator>()->Play("KAclose");
    }
    // Both clips were started in the loop above and run together here.
    world_.RunFor(3.5f);
    for (int i : {1, 2})
        EXPECT_NEAR(ArmTipHeight(*crossing->GetChild(i), i == 1 ? 7.f : -7.f), 1.f, 0.01f);
}

TEST_F(ContentLoadTest, FerryRampWaitsRaisedAndLowersTowardsTheDock) {
    ASSERT_EQ(Load("Terrain16"), "");
    std::vector<GameObject*> volumes = GameObject::FindGameObjectsWithTag("PintuKapal");
    // Exactly one ramp volume makes volumes[0], and the ferry found through its parent,
    // unambiguous.
    ASSERT_EQ(volumes.size(), 1u);
    Transform& ferry = *volumes[0]->transform().parent();
    // The ramp is child 1 of the ferry, next to the volume that carries the tag.
    Animator* ramp = ferry.GetChild(1)->gameObject().GetComponent<Animator>();
    ASSERT_NE(ramp, nullptr);
    world_.RunFor(4.5f);
    EXPECT_EQ(ramp->currentState(), "Tutup");
    // The ramp stands up at the bow; lowered, it reaches out towards the dock.
    const Vector3 up = ferry.InverseTransformDirection(ramp->transform().forward());
    EXPECT_GT(up.y, 0.9f);
    ramp->Play("Buka");
    world_.RunFor(4.5f);
    const Vector3 out = ferry.InverseTransformDirection(ramp->transform().forward());
    EXPECT_NEAR(out.z, 1.f, 1e-3f);
    // Compares positions along the ferry's z: with the volume at 20, the ramp's pivot must be
    // beyond 12.
    EXPECT_GT(ferry.InverseTransformPoint(ramp->transform().position()).z,
              ferry.InverseTransformPoint(volumes[0]->transform().position()).z - 8.f);
}

TEST_F(ContentLoadTest, JunctionLightsRunTheirTimetable) {
    ASSERT_EQ(Load("Terrain1"), "");
    GameObject* junctions = SceneManager::GetSceneByName("Terrain1").get()->FindRoot("Perempatan");
    ASSERT_NE(junctions, nullptr);
    auto* junction = junctions->transform().GetChild(0)->gameObject().GetComponent<Perempatan>();
    ASSERT_NE(junction, nullptr);
    // One second is well inside the first approach's window, so approach 1 shows green and
    // approach 2 red.
    world_.RunFor(1.f);
    EXPECT_TRUE(junction->Hijau1->activeSelf());
    EXPECT_TRUE(junction->Hijau1->activeInHierarchy());  // switching its lamp off keeps it shown
    EXPECT_FALSE(junction->Merah1->activeSelf());
    EXPECT_TRUE(junction->Merah2->activeSelf());
    EXPECT_FALSE(junction->Hijau2->activeSelf());
}

TEST_F(ContentLoadTest, VehicleSensesThePassengerStopItStandsIn) {
    ASSERT_EQ(Load("Terrain1"), "");
    GameObject* bus = DriveOnto("Penumpang");
    ASSERT_NE(bus, nullptr);
    auto* sensor = bus->GetComponent<PenumpangManager>();
    EXPECT_TRUE(sensor->Penumpang);
    ASSERT_TRUE(sensor->Tanda);
    EXPECT_EQ(sensor->Barang->name(), "Rombongan");
    // The list must have one entry for each direct child of the group; the cast avoids comparing
    // signed with unsigned.
    EXPECT_EQ(static_cast<int>(sensor->daftarPenumpang.size()),
              sensor->Barang->transform().childCount());
}

TEST_F(ContentLoadTest, VehicleAtTheFerryRampSensesTheRamp) {
    ASSERT_EQ(Load("Terrain16"), "");
    GameObject* bus = DriveOnto("PintuKapal");
    ASSERT_NE(bus, nullptr);
    auto* sensor = bus->GetComponent<KapalManager>();
    EXPECT_TRUE(sensor->KapalBuka);
    // Fatal, because the next line goes through the reference.
    ASSERT_TRUE(sensor->Barang);
    EXPECT_NE(sensor->Barang->GetComponent<Animator>(), nullptr);  // the ramp the HUD opens
}

}  // namespace
}  // namespace lintas
