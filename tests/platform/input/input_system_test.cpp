// Input inside the world's loop: components see a tapped key in exactly one Update, and the
// bound keys reach the touch-control axes by the next physics step.
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/input/headless_input.h"
#include "platform/input/input.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/input/touch_input.h"

namespace lintas {
namespace {

// Runs an InputSystem with a HeadlessInput inside a World and lets a small component record what
// game code would see. A key set on the HeadlessInput becomes visible when the world next steps;
// Update then counts the edges of C, and FixedUpdate copies the Horizontal axis. The system is
// created before the watcher and before any stepping, and the tests read the watcher's fields only
// after the world has run.
class KeyWatcher final : public Component {
public:
    int downs = 0, ups = 0, heldFrames = 0;
    float steering = 0.f;
    void Update() override {
        downs += Input::GetKeyDown(KeyCode::C) ? 1 : 0;
        ups += Input::GetKeyUp(KeyCode::C) ? 1 : 0;
        heldFrames += Input::GetKey(KeyCode::C) ? 1 : 0;
    }
    void FixedUpdate() override { steering = TouchInput::GetAxis("Horizontal"); }
};

TEST(InputSystemTest, TappedKeyIsSeenDownInOneFrameAndUpInTheNext) {
    World world;
    HeadlessInput input;
    InputSystem system(world, input);
    auto* watcher = world.CreateGameObject("watcher")->AddComponent<KeyWatcher>();
    world.Step();
    input.TapKey(KeyCode::C);
    world.Step();
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->ups, 0);
    world.Step();
    // The step before this one brings the release, and this one must add nothing to any count.
    world.Step();
    EXPECT_EQ(watcher->downs, 1);
    EXPECT_EQ(watcher->ups, 1);
    // TapKey keeps the key down for one whole frame, so the press is seen as held once, and the up
    // edge comes a frame later.
    EXPECT_EQ(watcher->heldFrames, 1);
}

TEST(InputSystemTest, HeldBoundKeySteersThePhysicsStep) {
    // The key is bound as the action that pulls Horizontal negative, so holding it must give -1.
    InputMap::SetAction("SteerLeft", {{*ParseBinding("key LeftArrow"), {}}});
    InputMap::SetAxes({{"Horizontal", "SteerLeft", "", ""}});
    World world;
    HeadlessInput input;
    InputSystem system(world, input);
    auto* watcher = world.CreateGameObject("watcher")->AddComponent<KeyWatcher>();
    input.HoldKey(KeyCode::LeftArrow);
    // Long enough for several frames, so the axis has been fed before the last physics step reads
    // it.
    world.RunFor(0.1f);
    EXPECT_FLOAT_EQ(watcher->steering, -1.f);
    input.ReleaseKey(KeyCode::LeftArrow);
    world.RunFor(0.1f);
    EXPECT_FLOAT_EQ(watcher->steering, 0.f);
    // The map and the axes are static and outlive this world, so they are put back for the tests
    // that follow.
    TouchInput::Reset();
    InputMap::Reset();
}

}  // namespace
}  // namespace lintas
