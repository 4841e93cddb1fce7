// Canvas scaling and rect layout on real objects under different screen sizes, and the grid.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/grid_layout_group.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using uitest::UiScene;

void ExpectCorners(const RectTransform& rt, Vector2 lo, Vector2 hi, const char* what) {
    const auto c = rt.GetWorldCorners();
    EXPECT_NEAR(c[0].x, lo.x, 1e-3f) << what;
    EXPECT_NEAR(c[0].y, lo.y, 1e-3f) << what;
    EXPECT_NEAR(c[2].x, hi.x, 1e-3f) << what;
    EXPECT_NEAR(c[2].y, hi.y, 1e-3f) << what;
}

TEST(CanvasLayout, HudElementsKeepTheirCornersOnEveryScreen) {
    // Reference 1280 x 720, matched halfway between width and height.
    UiScene ui({1280, 720}, false);
    GameObject* pedal = ui.world.CreateGameObject("Gas");
    pedal->transform().SetParent(&ui.canvas->transform(), false);
    auto* gas = pedal->AddComponent<RectTransform>();
    gas->SetAnchors({{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {100, 200}});
    GameObject* barObject = ui.world.CreateGameObject("TopBar");
    barObject->transform().SetParent(&ui.canvas->transform(), false);
    auto* bar = barObject->AddComponent<RectTransform>();
    bar->SetAnchors({{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}});

    struct Case {
        Vector2 screen;
        float scale;
    } cases[] = {
        {{1280, 720}, 1.f}, {{1920, 1080}, 1.5f}, {{2400, 1080}, std::sqrt(1.875f * 1.5f)}};
    for (const auto& c : cases) {
        Canvas::SetScreenSize(c.screen);
        ui.Layout();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
        const float s = c.scale;
        ExpectCorners(*gas, {c.screen.x - 120 * s, 20 * s}, {c.screen.x - 20 * s, 220 * s},
                      "pedal in the bottom-right corner");
        ExpectCorners(*bar, {0, c.screen.y - 60 * s}, {c.screen.x, c.screen.y},
                      "bar across the top");
    }
}

TEST(CanvasLayout, NestedRectsFollowTheirParentAndTransform) {
    UiScene ui;
    GameObject* panel = ui.Rect("Panel", 100, 100, 400, 200);
    GameObject* child = ui.world.CreateGameObject("Label");
    child->transform().SetParent(&panel->transform(), false);
    auto* label = child->AddComponent<RectTransform>();
    label->SetAnchors({{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});  // 10 px margin
    ui.Layout();
    ExpectCorners(*label, {110, 110}, {490, 290}, "margin inside the panel");

    // Scaling the panel about its pivot (bottom-left) scales the child with it.
    panel->transform().SetLocalScale({0.5f, 0.5f, 1});
    ui.Layout();
    ExpectCorners(*label, {105, 105}, {295, 195}, "scaled panel");

    // A rect changed after layout reports its new rect at once.
    label->SetSizeDelta({0, 0});
    EXPECT_FLOAT_EQ(label->rect().width, 400.f);
}

TEST(GridLayout, PlacesCellsInRowsAndGrowsToFitThem) {
    UiScene ui;
    GameObject* content = ui.Rect("Content", 0, 0, 340, 100);
    auto* rt = content->GetComponent<RectTransform>();
    rt->SetAnchors({{0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 100}});  // hangs from the top
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {5, 5, 5, 5};
    grid->columns = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(ui.Rect("Thumb" + std::to_string(i), 0, 0, 1, 1, content)
                            ->GetComponent<RectTransform>());
    }
    cells[1]->gameObject().SetActive(false);  // hidden cells take no place
    ui.Layout();
    EXPECT_FLOAT_EQ(rt->rect().height, 5 + 2 * 100 + 10 + 5);  // 6 shown cells, 2 rows
    // Shown cell 4 (index 3 among the shown) starts the second row.
    ExpectCorners(*cells[4], {5, 600 - 5 - 210}, {105, 600 - 5 - 110}, "second row, first column");
    ExpectCorners(*cells[2], {115, 495}, {215, 595}, "first row, second column");
}

TEST(CanvasLayout, SecondRectTransformIsReported) {
    UiScene ui;
    LogCapture log;
    GameObject* go = ui.world.CreateGameObject("Uang");
    go->AddComponent<Image>();  // brings its own rect transform
    go->AddComponent<RectTransform>();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace lintas
