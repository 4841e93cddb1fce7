// Which object a screen point hits: draw order, raycast flags, groups, masks, rotation and
// canvas order.
#include <gtest/gtest.h>

#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using uitest::UiScene;

std::string NameAt(UiScene& ui, Vector2 p) {
    GameObject* hit = ui.HitAt(p);
    return hit ? hit->name() : "";
}

TEST(UiRaycast, LaterSiblingsAndChildrenAreOnTop) {
    UiScene ui;
    Image* panel = ui.ImageAt("Panel", 0, 0, 400, 400);
    ui.ImageAt("Back", 50, 50, 100, 100, &panel->gameObject());
    ui.ImageAt("Front", 100, 100, 100, 100, &panel->gameObject());
    ui.ImageAt("Overlay", 300, 300, 200, 200);  // a later root sibling, over the panel

    EXPECT_EQ(NameAt(ui, {60, 60}), "Back");
    EXPECT_EQ(NameAt(ui, {120, 120}), "Front");  // overlap: the later sibling wins
    EXPECT_EQ(NameAt(ui, {250, 20}), "Panel");   // the parent is under its children
    EXPECT_EQ(NameAt(ui, {350, 350}), "Overlay");
    EXPECT_EQ(NameAt(ui, {700, 100}), "");

    // Moving Back to the end of its siblings brings it over Front.
    ui.world.Find("Back")->transform().SetAsLastSibling();
    EXPECT_EQ(NameAt(ui, {120, 120}), "Back");
}

TEST(UiRaycast, SkipsWhatCannotTakeThePointer) {
    UiScene ui;
    ui.ImageAt("Below", 0, 0, 200, 200);
    Image* above = ui.ImageAt("Above", 0, 0, 200, 200);
    ASSERT_EQ(NameAt(ui, {50, 50}), "Above");

    struct Case {
        const char* what;
        std::function<void()> hide, restore;
    } cases[] = {
        {"raycast target off", [&] { above->raycastTarget = false; },
         [&] { above->raycastTarget = true; }},
        {"object inactive", [&] { above->gameObject().SetActive(false); },
         [&] { above->gameObject().SetActive(true); }},
        {"graphic disabled", [&] { above->SetEnabled(false); }, [&] { above->SetEnabled(true); }},
    };
    for (const auto& c : cases) {
        c.hide();
        EXPECT_EQ(NameAt(ui, {50, 50}), "Below") << c.what;
        c.restore();
        EXPECT_EQ(NameAt(ui, {50, 50}), "Above") << c.what;
    }
}

TEST(UiRaycast, CanvasGroupBlockingIsInheritedAlphaIsNot) {
    UiScene ui;
    ui.ImageAt("Map", 0, 0, 800, 600);
    GameObject* hud = ui.Rect("Hud", 0, 0, 800, 600);
    auto* group = hud->AddComponent<CanvasGroup>();
    GameObject* pedal = ui.Rect("PedalArea", 0, 0, 300, 300, hud);
    ui.ImageAt("Gas", 10, 10, 100, 100, pedal);

    group->SetAlpha(0.f);  // hidden controls still take touches
    EXPECT_EQ(NameAt(ui, {20, 20}), "Gas");
    group->blocksRaycasts = false;  // the whole subtree lets the pointer through
    EXPECT_EQ(NameAt(ui, {20, 20}), "Map");
    // A child group cannot turn blocking back on, unless it ignores its parents.
    auto* inner = pedal->AddComponent<CanvasGroup>();
    EXPECT_EQ(NameAt(ui, {20, 20}), "Map");
    inner->ignoreParentGroups = true;
    EXPECT_EQ(NameAt(ui, {20, 20}), "Gas");
}

TEST(UiRaycast, RotatedRectsHitByTheirTurnedShape) {
    UiScene ui;
    GameObject* wheel = ui.Rect("Wheel", 0, 0, 200, 20);
    auto* rt = wheel->GetComponent<RectTransform>();
    rt->SetAnchors({{0, 0}, {0, 0}, {.5f, .5f}, {400, 300}, {200, 20}});  // centred on screen
    wheel->AddComponent<Image>();
    EXPECT_EQ(NameAt(ui, {490, 300}), "Wheel");
    EXPECT_EQ(NameAt(ui, {400, 380}), "");
    wheel->transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(NameAt(ui, {490, 300}), "");
    EXPECT_EQ(NameAt(ui, {400, 380}), "Wheel");
}

TEST(UiRaycast, MaskClipsHitsOfWhatItHolds) {
    UiScene ui;
    Image* viewport = ui.ImageAt("Viewport", 100, 100, 200, 200);
    viewport->gameObject().AddComponent<RectMask2D>();
    ui.ImageAt("Item", 50, 50, 300, 50, &viewport->gameObject());  // sticks out to the right
    EXPECT_EQ(NameAt(ui, {160, 170}), "Item");
    EXPECT_EQ(NameAt(ui, {350, 170}), "");  // outside the mask: not hit, not drawn
}

TEST(UiRaycast, CanvasSortingOrderPutsCanvasesOnTop) {
    UiScene ui;
    ui.ImageAt("Hud", 0, 0, 800, 600);
    GameObject* second = ui.world.CreateGameObject("Popup");
    auto* popup = second->AddComponent<Canvas>();
    popup->scaleWithScreenSize = false;
    GameObject* shade = ui.world.CreateGameObject("Shade");
    shade->transform().SetParent(&second->transform(), false);
    shade->AddComponent<RectTransform>()->SetAnchors({{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}});
    shade->AddComponent<Image>();
    EXPECT_EQ(NameAt(ui, {10, 10}), "Shade");  // enabled later, same order
    popup->sortingOrder = -1;
    EXPECT_EQ(NameAt(ui, {10, 10}), "Hud");
}

TEST(UiRaycast, LabelsHitButTheirButtonHandlesThem) {
    UiScene ui;
    Button* button = ui.ButtonAt("Play", 100, 100, 200, 80);
    GameObject* label = ui.Rect("Label", 0, 0, 200, 80, &button->gameObject());
    label->AddComponent<Text>()->SetText("Main");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_EQ(NameAt(ui, {150, 120}), "Label");
    ui.Tap(0, {150, 120});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace lintas
