// Setir: the value's rounding, turning by dragging around the centre, the dead zone, holding
// without a drag, the per-frame spring-back and the touch axis it feeds.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/input/touch_input.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "vehicle/setir.h"

namespace lintas {
namespace {

// A steering wheel centred at (100, 100), fed by pointer events sent through its EventTrigger.
// Positions are in pixels with y upwards.
class SetirTest : public ::testing::Test {
protected:
    void SetUp() override {
        TouchInput::Reset();
        GameObject* go = world.CreateGameObject("Setir");
        go->transform().SetPosition({100.f, 100.f, 0.f});
        go->AddComponent<Image>();
        group = go->AddComponent<CanvasGroup>();
        trigger = go->AddComponent<EventTrigger>();
        wheel = go->AddComponent<Setir>();
        world.Step();  // Start
    }
    void TearDown() override { TouchInput::Reset(); }

    // Runs no frame, unlike DragTo, so a test can look at the state straight after the press.
    void Press(Vector2 at) { Send(EventTriggerType::PointerDown, at); }
    void DragTo(Vector2 at) {
        Send(EventTriggerType::Drag, at);
        world.Step();
    }
    void EndDrag() { Send(EventTriggerType::EndDrag, {}); }
    void Send(EventTriggerType type, Vector2 at) {
        PointerEventData e;
        e.position = at;
        trigger->entry(type).Invoke(e);
    }

    World world;
    Setir* wheel = nullptr;
    CanvasGroup* group = nullptr;
    EventTrigger* trigger = nullptr;
};

TEST_F(SetirTest, InputIsTheAngleShareToThreeDecimalsWithTiesToEven) {
    struct Case {
        float angle, input;
        int floor;
    };
    const Case cases[] = {{250.f, 0.5f, 250}, {0.25f, 0.f, 0},       {0.75f, 0.002f, 0},
                          {1.25f, 0.002f, 1}, {-0.75f, -0.002f, -1}, {-500.f, -1.f, -500},
                          {-0.25f, 0.f, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // Set without running a frame, since a step would spring the released wheel back before
        // the check.
        wheel->wheelAngle = c.angle;
        EXPECT_FLOAT_EQ(wheel->GetInput(), c.input);
        EXPECT_EQ(wheel->GetAngle(), c.floor);
    }
}

TEST_F(SetirTest, StartCapturesTheCentreAndRestsAtItsDefaultOpacity) {
    EXPECT_EQ(wheel->wheelCenter, (Vector2{100.f, 100.f}));
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    EXPECT_FALSE(wheel->isPressed());
}

// The pointer's angle is measured from straight up, 0 to 180 on either side. Clockwise therefore
// makes it grow on the right half and shrink on the left.
TEST_F(SetirTest, DraggingClockwiseTurnsRightOnEitherHalf) {
    Press({100.f, 200.f});  // straight up: 0 degrees
    EXPECT_TRUE(wheel->isPressed());
    DragTo({200.f, 100.f});  // right: 90 degrees, on the right half
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 90.f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    DragTo({200.f, 0.f});  // lower right: 135
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 135.f);
    DragTo({0.f, 0.f});    // lower left, still 135 from up: no turn
    DragTo({0.f, 100.f});  // left: the angle drops to 90, which on this half is clockwise
    // 135 plus the 45 degrees from lower left to left. The picture turns by -180, as clockwise is
    // negative about z, and the axis gets 180 / 500 = 0.36.
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 180.f);
    EXPECT_EQ(wheel->transform().rotation(), Quaternion::Euler(0.f, 0.f, -180.f));
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.36f);
}

// The quarter turn comes out as 90 only around the new centre. Around the old one the two points
// lie at about 63 and 90 degrees, a turn of only 27.
TEST_F(SetirTest, APressTakesTheWheelsCentreWhereTheLayoutPutItNow) {
    wheel->transform().SetPosition({300.f, 100.f, 0.f});
    Press({300.f, 200.f});
    DragTo({400.f, 100.f});
    EXPECT_EQ(wheel->wheelCenter, (Vector2{300.f, 100.f}));
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 90.f);
}

// The drag covers 135 degrees but the wheel stops at 100, which is then the full input of 1.
TEST_F(SetirTest, TurningStopsAtTheLimit) {
    wheel->maxAngle = 100.f;
    Press({100.f, 200.f});
    DragTo({200.f, 100.f});
    DragTo({200.f, 0.f});
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 100.f);
    EXPECT_FLOAT_EQ(wheel->GetInput(), 1.f);
}

// (103, 98) is about 3.6 px from the centre, at about 124 degrees. The wheel stays still there,
// but the reference angle moves from 0 to 124.
TEST_F(SetirTest, TheDeadZoneHoldsTheWheelButTheReferenceFollows) {
    Press({100.f, 200.f});
    DragTo({103.f, 98.f});  // inside 5 px of the centre
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.f);
    float reference = wheel->wheelTempAngle;
    EXPECT_GT(reference, 90.f);
    DragTo({103.f, 0.f});  // out again, nearly straight down: only the move since counts
    // The new angle is about 178, so the wheel turns by about 55. Had the reference stayed at 0,
    // it would jump by the full 178.
    EXPECT_NEAR(wheel->wheelAngle, wheel->wheelNewAngle - reference, 1e-4f);
    EXPECT_LT(wheel->wheelAngle, 90.f);
}

// Holding alone must stop the spring-back and keep the wheel bright. Only the end of the drag
// releases it, and the next frame takes off 10 degrees.
TEST_F(SetirTest, APressWithoutADragKeepsTheWheelHeld) {
    wheel->wheelAngle = 40.f;
    Press({100.f, 200.f});
    for (int i = 0; i < 5; ++i) world.Step();
    EXPECT_TRUE(wheel->isPressed());
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 40.f);
    EXPECT_FLOAT_EQ(group->alpha(), 1.f);
    EndDrag();
    world.Step();
    EXPECT_FALSE(wheel->isPressed());
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 30.f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

// The step is 10 degrees a frame, whatever the frame's length. The last one is cut short, 5 to 0,
// so the wheel never swings past the centre.
TEST_F(SetirTest, ReleasedItSpringsBackAFixedStepPerFrame) {
    wheel->wheelAngle = 25.f;
    std::vector<float> angles;
    for (int i = 0; i < 4; ++i) {
        world.Step();
        angles.push_back(wheel->wheelAngle);
    }
    EXPECT_EQ(angles, (std::vector<float>{15.f, 5.f, 0.f, 0.f}));
    // From the other side the step goes upwards, also towards zero.
    wheel->wheelAngle = -12.f;
    world.Step();
    EXPECT_FLOAT_EQ(wheel->wheelAngle, -2.f);
}

// A wheel resting at zero writes nothing, so the 0.7 survives a frame.
TEST_F(SetirTest, AnIdleWheelLeavesTheSteeringAxisToOthers) {
    TouchInput::SetAxis(AxisFeed::Control, "Horizontal", 0.7f);  // e.g. an autopilot
    world.Step();
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.7f);
    wheel->wheelAngle = 15.f;
    world.Step();  // springing back: 5 degrees
    // 15 - 10 leaves 5 degrees, and 5 / 500 = 0.01. The moving wheel replaces the 0.7 instead of
    // adding to it.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.01f);
    world.Step();
    // On reaching the centre it still writes a zero, so the axis is not left at 0.01.
    EXPECT_FLOAT_EQ(TouchInput::GetAxis("Horizontal"), 0.f);
}

// The same quarter turn that gives 90 degrees elsewhere must leave both the angle and the resting
// opacity of 0.5 unchanged.
TEST_F(SetirTest, NotInteractableAHeldWheelNeitherTurnsNorBrightens) {
    wheel->Interactable = false;
    Press({100.f, 200.f});
    DragTo({200.f, 100.f});
    EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
}

}  // namespace
}  // namespace lintas
