// The virtual input layer (registration, set, read, holds, buttons) and the touch-control
// layer's feeds.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/input/virtual_input.h"

namespace lintas {
namespace {

// Tests two static input layers that scripts and on-screen controls write and game code reads by
// name. VirtualInput shares ownership of registered axes and buttons, so a change made through the
// object or through the layer is seen by both. TouchInput keeps a separate value per feed and
// picks one when read. A hold overrides either layer until it is released. The state is global, so
// both fixtures reset it before and after each test.
class VirtualInputTest : public ::testing::Test {
protected:
    void SetUp() override { VirtualInput::Reset(); }
    void TearDown() override { VirtualInput::Reset(); }
};

TEST_F(VirtualInputTest, RegisteredAxisIsSetAndReadByName) {
    auto horizontal = std::make_shared<VirtualAxis>("Horizontal");
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis(horizontal));
    EXPECT_TRUE(VirtualInput::AxisExists("Horizontal"));
    EXPECT_EQ(VirtualInput::VirtualAxisReference("Horizontal"), horizontal);

    horizontal->Update(-0.25f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), -0.25f);
    VirtualInput::SetAxis("Horizontal", 0.75f);
    EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.75f);

    // Unregistering drops the name from the layer; the axis object lives on through the test's own
    // pointer.
    VirtualInput::UnRegisterVirtualAxis("Horizontal");
    EXPECT_FALSE(VirtualInput::AxisExists("Horizontal"));
    LogCapture log;
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Horizontal"), 0.f);
    VirtualInput::SetAxis("Horizontal", 1.f);
    EXPECT_FLOAT_EQ(horizontal->GetValue(), 0.75f);  // no longer reached through the layer
    // The read and the write both miss, yet together they log once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);      // one line per missing name
}

TEST_F(VirtualInputTest, SecondAxisOfTheSameNameIsRefusedAndTheFirstStays) {
    auto first = std::make_shared<VirtualAxis>("Vertical");
    auto second = std::make_shared<VirtualAxis>("Vertical");
    first->Update(1.f);
    LogCapture log;
    ASSERT_TRUE(VirtualInput::RegisterVirtualAxis(first));
    EXPECT_FALSE(VirtualInput::RegisterVirtualAxis(second));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The refused axis was never updated, so reading 1 proves the first one is still in place.
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Vertical"), 1.f);
    // Re-registering after the owner let go works (a component enabled again).
    VirtualInput::UnRegisterVirtualAxis("Vertical");
    EXPECT_TRUE(VirtualInput::RegisterVirtualAxis(second));
}

TEST_F(VirtualInputTest, HoldOverridesTheAxisUntilReleased) {
    auto jump = std::make_shared<VirtualAxis>("Jump");
    VirtualInput::RegisterVirtualAxis(jump);
    VirtualInput::Hold("Jump", 1.f);
    // The write goes to the axis beneath the hold, which is why 0 appears after the release.
    VirtualInput::SetAxis("Jump", 0.f);
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Jump"), 1.f);
    VirtualInput::Hold("Steer", 0.5f);  // a hold needs no registered axis
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Steer"), 0.5f);
    VirtualInput::Release("Jump");
    EXPECT_FLOAT_EQ(VirtualInput::GetAxis("Jump"), 0.f);
}

// GetButton follows a press at once, but the down and up edges wait for BeginFrame. A press is
// thus seen as an edge for one whole frame, whichever moment it arrived in, and the next
// BeginFrame clears it while the button stays held.
TEST_F(VirtualInputTest, ButtonEdgesLastOneFrame) {
    VirtualInput::RegisterVirtualButton(std::make_shared<VirtualButton>("Jump"));
    VirtualInput::SetButtonDown("Jump");
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));  // shows from the next frame
    VirtualInput::BeginFrame();
    EXPECT_TRUE(VirtualInput::GetButtonDown("Jump"));
    VirtualInput::BeginFrame();
    EXPECT_FALSE(VirtualInput::GetButtonDown("Jump"));
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
    VirtualInput::SetButtonUp("Jump");
    VirtualInput::BeginFrame();
    EXPECT_TRUE(VirtualInput::GetButtonUp("Jump"));
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    // An unregistered button reads as not pressed.
    EXPECT_FALSE(VirtualInput::GetButton("Missing"));
}

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override { TouchInput::Reset(); }
    void TearDown() override { TouchInput::Reset(); }
};

// Strongest means largest magnitude with the sign kept: -0.6 beats 0.3. When Bindings falls back
// to 0, the 0.3 from Control shows again.
TEST_F(TouchInputTest, StrongestFeedWinsAndAHoldBeatsThemAll) {
    TouchInput::SetAxis(AxisFeed::Control, "Horizontal", 0.3f);
    TouchInput::SetAxis(AxisFeed::Bindings, "Horizontal", -0.6f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), -0.6f);
    TouchInput::SetAxis(AxisFeed::Bindings, "Horizontal", 0.f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.3f);
    // A hold at 0 still wins over 0.3, so it is different from having no hold.
    TouchInput::Hold("Horizontal", 0.f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.f);
    TouchInput::Release("Horizontal");
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.3f);
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Unknown"), 0.f);
}

}  // namespace
}  // namespace lintas
