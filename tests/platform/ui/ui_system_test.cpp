// The UI in the frame loop: pointer records reach handlers before Update, and each late
// update yields draw data with group alpha, fills and mask clips applied.
#include "platform/ui/ui_system.h"

#include <gtest/gtest.h>

#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "ui_scene.h"

namespace lintas {
namespace {

using uitest::UiScene;

// Reads in Update whether its button was clicked this frame.
class ClickWatcher final : public Component {
public:
    bool clicked = false;
    bool seenInUpdate = false;
    void Update() override {
        seenInUpdate = clicked;
        clicked = false;
    }
};

TEST(UiSystem, SubmittedTapIsHandledBeforeThatFramesUpdate) {
    UiScene ui;
    UiSystem system(ui.world);
    Button* button = ui.ButtonAt("Klakson", 0, 0, 100, 100);
    auto* watcher = button->gameObject().AddComponent<ClickWatcher>();
    button->onClick.AddListener([&] { watcher->clicked = true; });
    system.SubmitPointer({0, {50, 50}, PointerPhase::Began, {}});
    system.SubmitPointer({0, {50, 50}, PointerPhase::Ended, {}});
    ui.world.Step();
    EXPECT_TRUE(watcher->seenInUpdate);
    ui.world.Step();
    EXPECT_FALSE(watcher->seenInUpdate);
}

int CountVertices(const ImDrawData* data) {
    return data ? data->TotalVtxCount : -1;
}

TEST(UiSystem, DrawDataAppliesGroupAlphaAndFill) {
    UiScene ui;
    UiSystem system(ui.world);
    GameObject* hud = ui.Rect("PanelSembunyi", 0, 0, 800, 600);
    auto* group = hud->AddComponent<CanvasGroup>();
    Image* bar = ui.ImageAt("loadingBar", 100, 100, 400, 40, hud);
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = FillOrigin::Left;
    bar->SetFillAmount(0.5f);
    bar->SetColor(Color(1, 1, 1, 0.5f));
    group->SetAlpha(0.5f);

    ui.world.Step();
    const ImDrawData* data = system.drawData();
    ASSERT_EQ(CountVertices(data), 4);
    const ImDrawList* list = data->CmdLists[0];
    float right = 0.f;
    for (const ImDrawVert& v : list->VtxBuffer) {
        right = std::max(right, v.pos.x);
        EXPECT_EQ(v.col >> IM_COL32_A_SHIFT, 64u);  // 0.5 colour x 0.5 group
    }
    EXPECT_FLOAT_EQ(right, 300.f);  // half of the 400 px bar from x = 100

    bar->SetFillAmount(0.f);
    ui.world.Step();
    EXPECT_EQ(CountVertices(system.drawData()), 0);
    bar->SetFillAmount(1.f);
    group->SetAlpha(0.f);  // a hidden group draws nothing
    ui.world.Step();
    EXPECT_EQ(CountVertices(system.drawData()), 0);
}

TEST(UiSystem, MaskedContentDrawsWithTheMaskClip) {
    UiScene ui;
    UiSystem system(ui.world);
    Image* view = ui.ImageAt("Viewport", 100, 100, 200, 200);
    view->gameObject().AddComponent<RectMask2D>();
    ui.ImageAt("Thumb", 150, 150, 300, 300, &view->gameObject());
    GameObject* label = ui.Rect("Title", 0, 500, 800, 100);
    auto* text = label->AddComponent<Text>();
    text->SetText("Rp 10.000.000");
    text->fontSize = 32;
    ui.world.Step();
    const ImDrawList* list = system.drawData()->CmdLists[0];
    bool thumbClipped = false;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
        // ImGui's y runs down: the 100..300 mask is 300..500 from the top of a 600 px screen.
        if (cmd.ClipRect.x == 100 && cmd.ClipRect.y == 300 && cmd.ClipRect.z == 300 &&
            cmd.ClipRect.w == 500 && cmd.ElemCount > 0) {
            thumbClipped = true;
        }
    }
    EXPECT_TRUE(thumbClipped);
    EXPECT_GT(list->VtxBuffer.Size, 8 + 4 * 10);  // two quads and the glyphs
}

}  // namespace
}  // namespace lintas
