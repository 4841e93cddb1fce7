// The trip test world.
#include "trip_fixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/assets.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_folders.h"
#include "platform/scene/scene_manager.h"
#include "profile/keuangan.h"
#include "trip/game_manager.h"

namespace lintas::trip_test {

// The fixture gives each test an empty preference store, reset input and asset state, and a search
// path holding the fixture world and a tiny menu scene. StartTrip loads the driving scene and
// keeps its controller for the tests; the other helpers advance the game frame by frame or move
// the vehicle. The log helper looks for a text anywhere within a captured line.
bool Logged(const LogCapture& log, const std::string& text) {
    for (const std::string& line : log.texts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void TripTest::SetUp() {
    Log::SetEcho(std::getenv("LINTAS_TEST_LOG") != nullptr);
    RegisterAllTypes();
    previousStore_ = PlayerPrefs::Use(std::make_unique<MemoryPreferenceStore>());
    // The wallet is a static value and would carry over from one test to the next.
    Keuangan::currency = 0;
    VirtualInput::Reset();
    TouchInput::Reset();
    Assets::Reset();
    PrefabLibrary::Reset();

    menuFolder_ = std::filesystem::path(::testing::TempDir()) /
                  ("trip-menu-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(menuFolder_);
    // A trip that fails goes back to the menu, so a scene of that name has to exist; one root
    // object is enough.
    std::ofstream(menuFolder_ / "Menu.scene.json") << R"({"objects": [{"name": "MenuRoot"}]})";
    SceneFolders::SetSearchPath({std::filesystem::path(LINTAS_PLAY_FIXTURE), menuFolder_});
}

void TripTest::TearDown() {
    PlayerPrefs::Use(std::move(previousStore_));
    PrefabLibrary::Reset();
    std::filesystem::remove_all(menuFolder_);
}

// May be called several times in a test. A balance already stored is kept, so a test can choose
// its own before starting.
void TripTest::StartTrip() {
    // The menu always leaves a wallet behind; without one the first wallet load wipes the
    // profile, route keys included.
    if (!PlayerPrefs::HasKey("Currency")) PlayerPrefs::SetInt("Currency", 10000000);
    SceneManager::LoadScene("Play");
    // The controller is looked for only after a frame has run; exactly one must exist, so a reload
    // that kept the earlier trip would fail here.
    world.Step();
    auto found = world.FindComponentsOfType(TypeOf<GameManager>());
    ASSERT_EQ(found.size(), 1u) << "the driving scene did not load";
    gm_ = static_cast<GameManager*>(found.front());
}

// The limit is in game time. The condition runs up to twice per frame and once more at the end, so
// one that also changes something must bear being repeated.
void TripTest::RunUntil(const std::function<bool()>& done, float seconds) {
    float end = Time::time() + seconds;
    while (!done() && Time::time() < end) {
        world.Step();
        // Frames run faster than real time; the short sleep gives background loading some real
        // time to progress before the game-time limit is used up.
        if (!done()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(done()) << "not reached within " << seconds << " s of game time";
}

bool TripTest::IsLoaded(const std::string& scene) const {
    return SceneManager::GetSceneByName(scene).isLoaded();
}

void TripTest::PlaceVehicle(Vector3 position) {
    GameObject* vehicle = GameObject::FindWithTag("Player");
    ASSERT_NE(vehicle, nullptr);
    vehicle->transform().SetPosition(position);
    // Without this the vehicle would carry its old motion on from the new place.
    if (auto* body = vehicle->GetComponent<Rigidbody>()) {
        body->SetVelocity({0.f, 0.f, 0.f});
        body->SetAngularVelocity({0.f, 0.f, 0.f});
    }
}

}  // namespace lintas::trip_test
