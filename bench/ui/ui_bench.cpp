// Cost of a busy HUD each frame: laying it out, building its draw data and hit-testing a
// pointer against it. The HUD is a grid of panels, each with an image, a filled gauge and a
// label, under canvas groups.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace lintas {
namespace {

// Builds a grid of HUD panels in a world of its own and times two jobs on it: producing the draw
// data and finding what lies under a pointer. The constructor sets the screen size, makes the
// canvas and the event system, and adds the panels through AddPanel and Child. Both benchmarks
// take the panel count as their argument and build the HUD before the timed loop.
struct Hud {
    explicit Hud(int panels) : system(world) {
        Canvas::SetScreenSize({1920, 1080});
        GameObject* root = world.CreateGameObject("Canvas");
        root->AddComponent<Canvas>();
        events = world.CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        for (int i = 0; i < panels; ++i) AddPanel(root, i);
        // BM_Raycast never builds draw data, so the layout is brought up to date here, before the
        // first hit test.
        Canvas::UpdateAllLayouts();
    }

    // Ten panels to a row, 120 x 60 apart: panel 23 sits at (360, 120). At 110 x 50 each,
    // neighbours are 10 apart.
    void AddPanel(GameObject* root, int i) {
        GameObject* panel =
            Child(root, "Panel" + std::to_string(i), (i % 10) * 120.f, (i / 10) * 60.f, 110, 50);
        panel->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
        panel->AddComponent<Image>();
        auto* gauge = Child(panel, "Gauge", 5, 5, 40, 40)->AddComponent<Image>();
        gauge->type = Image::Type::Filled;
        gauge->SetFillAmount(0.6f);
        auto* label = Child(panel, "Label", 50, 5, 55, 40)->AddComponent<Text>();
        // The text differs from panel to panel: panel 7 reads "Rp 7000".
        label->SetText("Rp " + std::to_string(1000 * i));
        label->fontSize = 18;
    }

    GameObject* Child(GameObject* parent, const std::string& name, float x, float y, float w,
                      float h) {
        GameObject* go = world.CreateGameObject(name);
        go->transform().SetParent(&parent->transform(), false);
        // Only the last two pairs, position and size, vary; the rest stay zero for every element.
        go->AddComponent<RectTransform>()->SetAnchors({{0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h}});
        return go;
    }

    // Must stay above system, which is constructed from it; members are built in declaration order
    // and destroyed in reverse.
    World world;
    UiSystem system;
    EventSystem* events = nullptr;
};

void BM_LayoutAndDraw(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ImDrawData* data = hud.system.BuildDrawData();
        benchmark::DoNotOptimize(data->TotalVtxCount);
    }
    // Three a panel: background image, gauge and label.
    state.SetLabel(std::to_string(state.range(0) * 3) + " graphics");
}
BENCHMARK(BM_LayoutAndDraw)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Hud hud(static_cast<int>(state.range(0)));
    float x = 0.f;
    for (auto _ : state) {
        // Moves 7 units a pass. After 172 passes x is 1204, past the last column's edge at 1190,
        // and the next pass starts again at 0.
        x = x > 1200.f ? 0.f : x + 7.f;
        benchmark::DoNotOptimize(hud.events->RaycastAt({x, 300.f}));
    }
}
BENCHMARK(BM_Raycast)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lintas
