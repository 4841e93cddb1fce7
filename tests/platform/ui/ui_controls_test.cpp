// Controls: button tint states and listeners, slider values from the pointer, scroll bounds.
#include <gtest/gtest.h>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using uitest::UiScene;

TEST(Button, TintFollowsPointerAndInteractable) {
    UiScene ui;
    Button* b = ui.ButtonAt("Lampu", 0, 0, 100, 100);
    b->colors.highlightedColor = Color(0.9f, 0.9f, 0.9f);
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f);
    b->colors.disabledColor = Color(0.2f, 0.2f, 0.2f, 0.5f);
    // With no fade the tint reaches its target at once, so each state can be checked right after
    // its event without stepping the world.
    b->colors.fadeDuration = 0.f;
    auto* image = b->GetComponent<Image>();
    image->SetColor(Color::red());
    auto tint = [&] { return image->tint(); };

    // The tint is separate from the image's colour: it starts white although the image is red.
    EXPECT_EQ(tint(), Color::white());
    ui.Pointer(kMousePointerId, PointerPhase::Moved, {50, 50});
    EXPECT_EQ(tint(), Color(0.9f, 0.9f, 0.9f));
    ui.Pointer(kMousePointerId, PointerPhase::Began, {50, 50});
    EXPECT_EQ(tint(), Color(0.5f, 0.5f, 0.5f));
    // The pointer is still over the button after the release, so the tint returns to the highlight
    // and not to white.
    ui.Pointer(kMousePointerId, PointerPhase::Ended, {50, 50});
    EXPECT_EQ(tint(), Color(0.9f, 0.9f, 0.9f));
    // Disabling takes effect without a new pointer event and outranks the highlight, as the
    // pointer has not left.
    b->SetInteractable(false);
    EXPECT_EQ(tint(), Color(0.2f, 0.2f, 0.2f, 0.5f));
    EXPECT_EQ(image->color(), Color::red());  // the game's own colour is left alone
}

TEST(Button, TintFadesOverItsDurationInUnscaledTime) {
    UiScene ui;
    Button* b = ui.ButtonAt("Lampu", 0, 0, 100, 100);
    b->colors.pressedColor = Color(0.4f, 0.4f, 0.4f);
    b->colors.fadeDuration = 0.1f;
    ui.world.clock().timeScale = 0.f;  // a paused game still fades its buttons
    auto* image = b->GetComponent<Image>();
    ui.Pointer(0, PointerPhase::Began, {50, 50});
    // Three steps make 0.05 s, so a step is 1/60 s. Halfway from 1 to 0.4 is 0.7.
    for (int i = 0; i < 3; ++i) ui.world.Step();  // 0.05 s: halfway
    EXPECT_NEAR(image->tint().r, 0.7f, 1e-3f);
    // Seven steps in all last about 0.117 s, past the 0.1 s fade, so the tint must have stopped at
    // its target and not run beyond it.
    for (int i = 0; i < 4; ++i) ui.world.Step();
    EXPECT_NEAR(image->tint().r, 0.4f, 1e-6f);
}

TEST(Button, ListenersRunInOrderAndMayClearTheList) {
    UiScene ui;
    Button* b = ui.ButtonAt("Menu", 0, 0, 100, 100);
    std::vector<int> calls;
    b->onClick.AddListener([&] {
        calls.push_back(1);
        b->onClick.RemoveAllListeners();  // the click in progress still reaches listener 2
    });
    b->onClick.AddListener([&] { calls.push_back(2); });
    ui.Tap(0, {50, 50});
    // The second tap finds an empty list, so it adds nothing to `calls`.
    ui.Tap(0, {50, 50});
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

// A slider with its default range of 0 to 1, whose track covers x 100 to 300 on the screen.
// `changes` records each notified value in order, so tests can check both the values and how many
// events were sent.
class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        // Track 200 px wide from x = 100, with a fill stretched by the value.
        GameObject* track = ui.Rect("Volume", 100, 100, 200, 20);
        track->AddComponent<Image>();
        slider = track->AddComponent<Slider>();
        fill = ui.Rect("Fill", 0, 0, 0, 0, track)->GetComponent<RectTransform>();
        // Both anchors start at the left edge and the size delta is zero, so the fill has no width
        // of its own. The slider widens it by moving the upper anchor's x, which then equals the
        // normalized value.
        fill->SetAnchors({{0, 0}, {0, 1}, {0, .5f}, {0, 0}, {0, 0}});
        // The fill lies over the track, so it is kept out of pointer hits and presses land on the
        // track.
        fill->gameObject().AddComponent<Image>()->raycastTarget = false;
        slider->fillRect = fill;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    UiScene ui;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
};

// The value is the pointer's distance along the track: (150 - 100) / 200 = 0.25 and (155 - 100) /
// 200 = 0.275. At x = 500 the quotient is 2, held at 1. The drag goes on although the pointer has
// left the track, and y plays no part.
TEST_F(SliderTest, PressAndDragSetTheValueAlongTheTrack) {
    ui.Pointer(0, PointerPhase::Began, {150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    ui.Pointer(0, PointerPhase::Moved, {155, 110});  // sliders skip the drag threshold
    EXPECT_FLOAT_EQ(slider->value(), 0.275f);
    ui.Pointer(0, PointerPhase::Moved, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    ui.Pointer(0, PointerPhase::Moved, {500, 300});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 1.f);
    ui.Pointer(0, PointerPhase::Ended, {500, 300});
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.275f, 0.75f, 1.f}));
}

TEST_F(SliderTest, RangeWholeNumbersAndSilentSets) {
    slider->SetMaxValue(10.f);
    slider->SetWholeNumbers(true);
    struct Case {
        float set, value;
    } cases[] = {{3.4f, 3.f}, {3.6f, 4.f}, {-2.f, 0.f}, {12.f, 10.f}};
    for (const auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
    }
    // Listeners get the value after rounding and clamping, not the one passed in. The list starts
    // with 3, so changing the range and the whole-number mode while the value was 0 sent no event.
    EXPECT_EQ(changes, (std::vector<float>{3.f, 4.f, 0.f, 10.f}));
    changes.clear();
    slider->SetValue(10.f);  // no change: no event
    slider->SetValueWithoutNotify(5.f);
    EXPECT_TRUE(changes.empty());
    // The silent set still updates the slider and its fill: 5 of 10 is 0.5. Only the listeners are
    // skipped.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->SetInteractable(false);
    // On an interactable slider this press would give (250 - 100) / 200 = 0.75.
    ui.Pointer(0, PointerPhase::Began, {250, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.f);
}

// Ten cells in three columns inside a scrolling view 330 wide and 300 tall. A row needs 3 * 100 +
// 2 * 10 = 320, so it fits the width and only the height overflows.
class ScrollGridTest : public ::testing::Test {
protected:
    ScrollGridTest() {
        GameObject* view = ui.Rect("Viewport", 0, 0, 330, 300);
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* holder = ui.Rect("Content", 0, 0, 330, 0, view);
        content = holder->GetComponent<RectTransform>();
        // The content spans the view's width and hangs from its top edge with the pivot at its
        // top-left corner. An anchored y of 0 therefore shows the top, and a larger y moves the
        // content up to reveal lower rows.
        content->SetAnchors({{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
        auto* grid = holder->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->columns = 3;
        // The 1 x 1 size is a placeholder, as the grid gives its children the cell size.
        for (int i = 0; i < 10; ++i) ui.ImageAt("Kuda" + std::to_string(i), 0, 0, 1, 1, holder);
        scroll->content = content;
        // The content is created with zero height, so the layout must run before a test reads its
        // size or scrolls it.
        ui.Layout();
    }
    UiScene ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollGridTest, ContentStaysOverTheViewport) {
    // Four rows: 4 * 100 + 3 * 10 = 430 tall in a 300 tall view.
    EXPECT_FLOAT_EQ(content->rect().height, 430.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.f);
    // The furthest scroll is the content's height less the view's: 430 - 300 = 130. The normalized
    // position runs the other way, from 1 at the top to 0 at the bottom, so 0.5 below gives 65.
    scroll->SetContentPosition({0, 1000});  // far past the bottom
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 130.f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f);
    scroll->SetContentPosition({50, -40});  // above the top; sideways is not allowed
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0.f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 65.f);
}

TEST_F(ScrollGridTest, WheelAndDragScrollTheGrid) {
    // Two wheel units move the content by 40, so one is worth 20.
    ui.events->Process({kMousePointerId, {150, 150}, PointerPhase::Moved, {0, -2}});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40.f);  // wheel down shows what is below
    ui.Pointer(0, PointerPhase::Began, {150, 150});
    // The content follows the pointer down: 40 - 50 would be -10, which the upper bound turns into
    // 0.
    ui.Pointer(0, PointerPhase::Moved, {150, 100});
    ui.Pointer(0, PointerPhase::Ended, {150, 100});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.f);  // dragged down 50, held at the top
    // Cells fill from the top left, so back at the top the first one covers x 0 to 100 and y 200
    // to 300.
    EXPECT_EQ(ui.HitAt({20, 295})->name(), "Kuda0");
}

}  // namespace
}  // namespace lintas
