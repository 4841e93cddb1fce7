// Pointer event order and targets: press, click, drag, hover, multi-touch, blocking and the
// scripted click.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/scroll_rect.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using ::testing::ElementsAre;
using uitest::RecordEvents;
using uitest::UiScene;

// Short names keep the pointer scripts below readable as one step per line.
constexpr auto kDown = PointerPhase::Began;
constexpr auto kMove = PointerPhase::Moved;
constexpr auto kUp = PointerPhase::Ended;

TEST(EventSystem, TapIsDownUpClick) {
    UiScene ui;
    std::vector<std::string> log;
    RecordEvents(ui.ImageAt("Pad", 0, 0, 100, 100)->gameObject(), log);
    ui.Tap(0, {50, 50});
    // Enter comes before down even though a finger has no hover of its own. Exit closes the list
    // because a lifted finger is no longer over anything.
    EXPECT_THAT(log, ElementsAre("Pad:enter", "Pad:down", "Pad:up", "Pad:click", "Pad:exit"));
}

TEST(EventSystem, DragStartsPastTheThresholdAndEndsOnRelease) {
    UiScene ui;
    std::vector<std::string> log;
    RecordEvents(ui.ImageAt("Pad", 0, 0, 400, 400)->gameObject(), log);
    ui.Pointer(0, kDown, {100, 100});
    ui.Pointer(0, kMove, {105, 100});  // inside the 10 px threshold: no drag yet
    // Now 20 px from the press, so this one move starts the drag and also delivers the first drag
    // event. The next move gives the second.
    ui.Pointer(0, kMove, {120, 100});
    ui.Pointer(0, kMove, {140, 100});
    ui.Pointer(0, kMove, {140, 100});  // no movement: no drag event
    ui.Pointer(0, kUp, {140, 100});
    // The click survives the drag because the pad that was pressed is also the one that takes the
    // drag and lies under the release. The end of the drag is reported after the click.
    EXPECT_THAT(log, ElementsAre("Pad:enter", "Pad:down", "Pad:begin", "Pad:drag", "Pad:drag",
                                 "Pad:up", "Pad:click", "Pad:end", "Pad:exit"));
}

TEST(EventSystem, ReleaseAwayFromThePressedObjectDoesNotClick) {
    UiScene ui;
    Button* button = ui.ButtonAt("Buy", 0, 0, 100, 100);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    ui.Pointer(0, kDown, {50, 50});
    // No move comes first, so the target of the release is found from the position of the release
    // itself.
    ui.Pointer(0, kUp, {300, 300});
    EXPECT_EQ(clicks, 0);
    ui.Pointer(0, kDown, {50, 50});
    ui.Pointer(0, kMove, {300, 300});  // out and back in before release still clicks
    ui.Pointer(0, kUp, {60, 60});
    // One and not two: the first press was dropped when it ended outside, and leaving the button
    // during the second press did not cancel it.
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, HoverMovesWithinAnObjectQuietly) {
    UiScene ui;
    std::vector<std::string> log;
    GameObject* button = ui.Rect("Button", 0, 0, 200, 100);
    button->AddComponent<Image>();
    RecordEvents(*button, log);
    GameObject* icon = ui.Rect("Icon", 10, 10, 50, 50, button);
    icon->AddComponent<Image>();
    RecordEvents(*icon, log);
    ui.Pointer(kMousePointerId, kMove, {150, 50});
    ui.Pointer(kMousePointerId, kMove, {20, 20});   // onto the icon: the button stays entered
    // The icon covers 10 to 60 on both axes, so this point is outside it but inside its parent.
    ui.Pointer(kMousePointerId, kMove, {150, 50});  // off the icon, still on the button
    ui.Pointer(kMousePointerId, kMove, {500, 500});
    // Entering covers the object under the pointer and its parents. Moving between parent and
    // child therefore reports only the child, and the button gets one enter and one exit for the
    // whole visit.
    EXPECT_THAT(log, ElementsAre("Button:enter", "Icon:enter", "Icon:exit", "Button:exit"));
}

TEST(EventSystem, EachFingerHasItsOwnPressAndPointerOverState) {
    // Two pedals held at once, as the on-screen gas and brake are.
    UiScene ui;
    std::vector<std::string> log;
    RecordEvents(ui.ImageAt("Gas", 600, 0, 100, 200)->gameObject(), log);
    RecordEvents(ui.ImageAt("Brake", 450, 0, 100, 200)->gameObject(), log);
    ui.Pointer(0, kDown, {650, 100});
    ui.Pointer(1, kDown, {500, 100});
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(1));
    // Finger 2 has sent nothing yet; asking about an unknown pointer is allowed and gives false.
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(2));
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());  // the mouse was never seen
    ui.Pointer(0, kUp, {650, 100});
    // Lifting a finger ends its hover at once, although the position is still inside Gas. The
    // other finger keeps its own state.
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(0));
    EXPECT_TRUE(ui.events->IsPointerOverGameObject(1));
    ui.Pointer(1, kUp, {500, 100});
    // Each press runs to its own end: the release of Gas sends nothing to Brake, which gets its up
    // and click only from finger 1.
    EXPECT_THAT(log, ElementsAre("Gas:enter", "Gas:down", "Brake:enter", "Brake:down", "Gas:up",
                                 "Gas:click", "Gas:exit", "Brake:up", "Brake:click", "Brake:exit"));

    // A finger on empty screen is not over UI; the mouse over a widget is.
    ui.Pointer(2, kDown, {100, 500});
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(2));
    ui.Pointer(kMousePointerId, kMove, {650, 100});
    EXPECT_TRUE(ui.events->IsPointerOverGameObject());
}

TEST(EventSystem, StillPointerNoticesAPanelOpeningUnderIt) {
    UiScene ui;
    Image* popup = ui.ImageAt("Shop", 0, 0, 800, 600);
    popup->gameObject().SetActive(false);
    ui.Pointer(kMousePointerId, kMove, {400, 300});
    EXPECT_FALSE(ui.events->IsPointerOverGameObject());
    popup->gameObject().SetActive(true);
    // No new event was submitted. Processing tests the mouse's last position again, which is how a
    // panel that opens under a resting pointer is noticed.
    ui.events->ProcessPending();
    EXPECT_TRUE(ui.events->IsPointerOverGameObject());
}

TEST(EventSystem, DragTakenByAParentScrollViewCancelsTheButton) {
    UiScene ui;
    GameObject* view = ui.Rect("View", 0, 0, 300, 300);
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The content runs from -600 to 300 within the view, so its upper third is what shows.
    GameObject* content = ui.Rect("Content", 0, -600, 300, 900, view);  // top at the view's top
    scroll->content = content->GetComponent<RectTransform>();
    scroll->horizontal = false;
    // Placed 800 above the content's bottom edge, the button covers 200 to 300 in the view, and
    // the press at 250 lands on it.
    Button* thumb = ui.ButtonAt("Thumb", 0, 800, 300, 100, content);
    int clicks = 0;
    thumb->onClick.AddListener([&] { ++clicks; });
    ui.Pointer(0, kDown, {150, 250});
    EXPECT_EQ(thumb->currentState(), Selectable::State::Pressed);
    ui.Pointer(0, kMove, {150, 450});
    ui.Pointer(0, kUp, {150, 450});
    // By the release the content has moved up by 200 and the button with it, to 400 to 500, so the
    // finger at 450 is over the button again. There is still no click, because the drag went to
    // the scroll view and not to the object that was pressed.
    EXPECT_EQ(clicks, 0);
    EXPECT_NE(thumb->currentState(), Selectable::State::Pressed);
    // The content followed the finger from where it pressed: 200 up.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->anchoredPosition().y, -400.f);
}

// Listeners get the event by reference, so what one of them sets stays on the pointer's record and
// can be read from the event system afterwards.
TEST(EventSystem, ListenersCanUseTheSharedRecord) {
    UiScene ui;
    auto* trigger = ui.ImageAt("Setir", 0, 0, 200, 200)->gameObject().AddComponent<EventTrigger>();
    Vector2 touch;
    bool held = false;
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData& e) {
        e.Use();
        held = true;
        touch = e.position;
    });
    trigger->AddListener(EventTriggerType::Drag, [&](PointerEventData& e) { touch = e.position; });
    trigger->AddListener(EventTriggerType::EndDrag, [&](PointerEventData&) { held = false; });
    ui.Pointer(0, kDown, {100, 150});
    EXPECT_TRUE(held);
    // Read after the dispatch has finished: the flag was set on the record itself and not on a
    // copy made for the listener.
    EXPECT_TRUE(ui.events->pointer(0)->used);
    // Well past the drag threshold, so this single move already reaches the Drag listener.
    ui.Pointer(0, kMove, {160, 100});
    EXPECT_EQ(touch, Vector2(160, 100));
    ui.Pointer(0, kMove, {300, 40});  // the drag follows the finger off the widget
    EXPECT_EQ(touch, Vector2(300, 40));
    ui.Pointer(0, kUp, {300, 40});
    // Cleared by EndDrag, which needs a drag to have begun. A plain tap would leave held set, as
    // no listener here handles PointerUp.
    EXPECT_FALSE(held);
}

TEST(EventSystem, ScriptedClickReportsWhyItCannotClick) {
    UiScene ui;
    Button* play = ui.ButtonAt("Play", 100, 100, 200, 80);
    int clicks = 0;
    play->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(ui.events->Click(play->gameObject()), "");
    EXPECT_EQ(clicks, 1);

    Image* cover = ui.ImageAt("Loading", 0, 0, 800, 600);
    // The cover was created after the button and lies on top of it. The answer names both objects,
    // so a script can tell what is in the way.
    EXPECT_EQ(ui.events->Click(play->gameObject()), "'Play' is covered by 'Loading'");
    // Each obstacle is removed before the next is set up, so every answer has a single cause.
    cover->gameObject().SetActive(false);

    play->SetInteractable(false);
    EXPECT_EQ(ui.events->Click(play->gameObject()), "'Play' is not interactable");
    play->SetInteractable(true);

    play->gameObject().SetActive(false);
    EXPECT_EQ(ui.events->Click(play->gameObject()), "'Play' is hidden");
    // Still the one click from the start: none of the three refusals ran the listener.
    EXPECT_EQ(clicks, 1);
}

TEST(EventSystem, NonInteractableGroupStopsClicksButStillBlocks) {
    UiScene ui;
    Button* map = ui.ButtonAt("MapButton", 0, 0, 800, 600);
    // Created after the map and therefore above it, so the horn is what a tap at 50, 50 meets
    // first.
    GameObject* hud = ui.Rect("Hud", 0, 0, 800, 600);
    auto* group = hud->AddComponent<CanvasGroup>();
    Button* horn = ui.ButtonAt("Horn", 0, 0, 100, 100, hud);
    int mapClicks = 0, hornClicks = 0;
    map->onClick.AddListener([&] { ++mapClicks; });
    horn->onClick.AddListener([&] { ++hornClicks; });
    // Set on the group only. The horn's own setting is untouched, yet it reports Disabled below.
    group->interactable = false;
    ui.Tap(0, {50, 50});
    EXPECT_EQ(hornClicks, 0);
    EXPECT_EQ(mapClicks, 0);  // the horn still covers the map
    EXPECT_EQ(horn->currentState(), Selectable::State::Disabled);
    group->interactable = true;
    ui.Tap(0, {50, 50});
    // The same tap works as soon as the group allows it, so the refused tap left no stale press
    // behind.
    EXPECT_EQ(hornClicks, 1);
}

TEST(EventSystem, ClickThatDisablesTheEventSystemEndsItsBatch) {
    // The menu's play button leaves the scene, event system and all, mid-click.
    UiScene ui;
    Button* play = ui.ButtonAt("Play", 0, 0, 100, 100);
    int clicks = 0;
    play->onClick.AddListener([&] {
        ++clicks;
        ui.events->gameObject().SetActive(false);
    });
    ui.Layout();
    // Submit only queues, so all four events wait for one ProcessPending call. The batch has to
    // hold both taps, or the second would not be pending when the first click turns the system
    // off.
    ui.events->Submit({0, {50, 50}, kDown, {}});
    ui.events->Submit({0, {50, 50}, kUp, {}});
    ui.events->Submit({1, {50, 50}, kDown, {}});
    ui.events->Submit({1, {50, 50}, kUp, {}});
    ui.events->ProcessPending();
    // The first release clicks and disables the system; the press and release of finger 1 are then
    // dropped, though they lie on the same button.
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.events->IsPointerOverGameObject(1));
    // Enabling it again is enough for new input to work. The tap's click runs the same listener,
    // which counts to 2 and switches the system off once more.
    ui.events->gameObject().SetActive(true);
    ui.Tap(2, {50, 50});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace lintas
