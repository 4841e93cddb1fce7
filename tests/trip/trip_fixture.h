// A headless world for driving-scene tests: scene runtime, physics, an in-memory profile and
// every class the fixture world uses. The fixture world (assets/scenes/PlayFixture) holds a
// small driving scene, two terrain scenes with streaming triggers, teleport and cinematic
// roots, a sea volume and a finish marker; a one-object "Menu" scene is written beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/scene_runtime.h"

namespace lintas {

class GameManager;

namespace trip_test {

// A logged line containing `text` since the capture began.
bool Logged(const LogCapture& log, const std::string& text);

// Every module's classes, declared once.
void RegisterAllTypes();
// The render module's quality level (its headers cannot meet the UI's in one test file).
int QualityLevel();
void SetQualityLevel(int level);

class TripTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads "Play" as the menu's play button would and runs its first frame.
    void StartTrip();
    // Frames until the condition holds; loads finish on a worker, so frames may wait a little
    // for it. Fails the test when `seconds` of game time pass first.
    void RunUntil(const std::function<bool()>& done, float seconds = 30.f);
    void RunFor(float seconds) { world.RunFor(seconds); }
    bool IsLoaded(const std::string& scene) const;
    // Puts the player's vehicle at a world position, at rest.
    void PlaceVehicle(Vector3 position);
    GameManager& gm() const { return *gm_; }

    World world;
    SceneRuntime runtime{world};
    PhysicsSystem physics{world};

private:
    std::unique_ptr<PreferenceStore> previousStore_;
    std::filesystem::path menuFolder_;
    GameManager* gm_ = nullptr;
};

}  // namespace trip_test
}  // namespace lintas
