// A UI panel drawn by the real renderer without a display: the toolkit's draw data goes
// through the render overlay pass over the 3D frame, with tints, a filled bar and text
// from the uploaded font atlas. Tolerant to small rasterisation differences between drivers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/camera.h"
#include "platform/render/overlay_textures.h"
#include "platform/render/render_system.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "ui_scene.h"

namespace lintas {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// Rows of the captured frame run from the top, the UI's y from the bottom.
bool Near(const Bitmap& frame, int x, int yFromBottom, Color expected, int tolerance = 10) {
    const int y = frame.height - 1 - yFromBottom;
    const uint8_t* p = &frame.rgba[(size_t(y) * size_t(frame.width) + size_t(x)) * 4];
    const float rgb[3] = {expected.r, expected.g, expected.b};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - int(rgb[i] * 255.f + 0.5f)) > tolerance) return false;
    return true;
}

TEST(UiOffscreen, PanelWithAFilledBarAndTextDrawsOverTheCameraImage) {
    uitest::UiScene ui({float(kWidth), float(kHeight)});
    World& world = ui.world;
    auto render = RenderSystem::CreateWindowed(world, {"ui", kWidth, kHeight, false, false});
    if (!render || !render->device().hasGpu()) GTEST_SKIP() << "no offscreen OpenGL here";
    auto* camera = world.CreateGameObject("Eye")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::kSolidColor);
    camera->SetBackgroundColor({0, 0, 1, 1});
    UiSystem system(world);
    const auto atlas = UploadFontAtlas(system.fonts().atlas());
    render->pipeline().SetOverlay([&system] { return system.drawData(); });

    Image* panel = ui.ImageAt("Panel", 20, 20, 280, 200);
    panel->SetColor(Color(0.2f, 0.2f, 0.2f, 1.f));
    Image* bar = ui.ImageAt("loadingBar", 40, 40, 200, 30, &panel->gameObject());
    bar->SetColor(Color::green());
    bar->type = Image::Type::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = FillOrigin::Left;
    bar->SetFillAmount(0.5f);
    GameObject* label = ui.Rect("Uang", 40, 120, 240, 60, &panel->gameObject());
    auto* text = label->AddComponent<Text>();
    text->SetText("10,000,000");
    text->fontSize = 40;
    text->SetColor(Color::white());

    std::shared_ptr<Texture2D> shot;
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
    world.Step();
    render->pipeline().SetOverlay(nullptr);
    ASSERT_TRUE(shot);
    const Bitmap frame = shot->image();

    EXPECT_TRUE(Near(frame, 10, 10, Color::blue()));  // the camera's clear colour outside
    EXPECT_TRUE(Near(frame, 30, 30, Color(0.2f, 0.2f, 0.2f, 1.f)));  // the panel's tint
    // Children are placed from their parent's corner: the bar spans (60..260, 60..90).
    EXPECT_TRUE(Near(frame, 100, 75, Color::green()));  // the filled half of the bar
    EXPECT_TRUE(Near(frame, 220, 75, Color(0.2f, 0.2f, 0.2f, 1.f)));  // the empty half
    int lit = 0;  // glyph pixels of the label, drawn from the uploaded atlas
    for (int y = 140; y < 200; ++y)
        for (int x = 60; x < 300; ++x) lit += Near(frame, x, y, Color::white(), 40);
    EXPECT_GT(lit, 200);
}

}  // namespace
}  // namespace lintas
