// Keyboard driving: the default keys reach the touch layer, the bridge carries pedal and hand brake on to
// the virtual axes the vehicle input reads, and stands aside for a control that owns them.
#include <gtest/gtest.h>

#include "app/pedal_bridge.h"
#include "platform/input/headless_input.h"
#include "platform/input/input_map.h"
#include "platform/input/input_system.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"
#include "profile/control_bindings.h"

namespace lintas {
namespace {

// Reads the axes the way the vehicle input does: during the frame's updates.
class AxisReader : public Component {
public:
    float vertical = 0.f, jump = 0.f;
    void Update() override {
        vertical = VirtualInput::GetAxis("Vertical");
        jump = VirtualInput::GetAxis("Jump");
    }
};

class PedalBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VirtualInput::Reset();
        TouchInput::Reset();
        controls::Load();
        reader = world.CreateGameObject("Reader")->AddComponent<AxisReader>();
    }
    void TearDown() override {
        VirtualInput::Reset();
        TouchInput::Reset();
        InputMap::Reset();
    }

    World world;
    HeadlessInput keys;
    InputSystem input{world, keys};
    PedalBridge bridge{world};
    AxisReader* reader = nullptr;
};

TEST_F(PedalBridgeTest, KeysDriveThePedalAndHandBrake) {
    keys.HoldKey(KeyCode::UpArrow);
    keys.HoldKey(KeyCode::Space);
    world.Step();
    EXPECT_FLOAT_EQ(reader->vertical, 1.f);
    EXPECT_FLOAT_EQ(reader->jump, 1.f);
    keys.ReleaseKey(KeyCode::UpArrow);
    keys.ReleaseKey(KeyCode::Space);
    keys.HoldKey(KeyCode::S);
    world.Step();
    EXPECT_FLOAT_EQ(reader->vertical, -1.f);
    EXPECT_FLOAT_EQ(reader->jump, 0.f);
}

TEST_F(PedalBridgeTest, AControlThatOwnsTheAxisKeepsIt) {
    world.Step();
    // Between frames the names are free, so a control arriving with a scene can take one.
    auto own = std::make_shared<VirtualAxis>("Vertical");
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis(own));
    own->Update(0.25f);
    keys.HoldKey(KeyCode::W);
    keys.HoldKey(KeyCode::Space);
    world.Step();
    EXPECT_FLOAT_EQ(reader->vertical, 0.25f);
    EXPECT_FLOAT_EQ(reader->jump, 1.f);  // the hand brake is still bridged
    EXPECT_EQ(VirtualInput::VirtualAxisReference("Vertical"), own);
}

}  // namespace
}  // namespace lintas
