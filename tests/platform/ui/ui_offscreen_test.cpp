// A UI panel drawn by the real renderer without a display: the toolkit's draw data goes
// through the render overlay pass over the 3D frame, with tints, a filled bar and text
// from the uploaded font atlas, and a HUD picture drawn from the font atlas looks as it does
// from a texture of its own. Tolerant to small rasterisation differences between drivers.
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

// A round badge with a hard rim, stripes and clear corners: edges and detail that a wrong uv,
// a flipped copy or bleeding from a neighbour in the atlas would show.
Bitmap Badge(int size) {
    Bitmap b{size, size, std::vector<uint8_t>(size_t(size * size) * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            uint8_t* p = &b.rgba[size_t(y * size + x) * 4];
            const float dx = (float(x) + 0.5f) / float(size) - 0.5f;
            const float dy = (float(y) + 0.5f) / float(size) - 0.5f;
            const bool inside = dx * dx + dy * dy < 0.22f;
            const bool stripe = (x / 6) % 2 == 0;
            p[0] = stripe ? 230 : 30, p[1] = uint8_t(y * 4), p[2] = y < size / 3 ? 255 : 40;
            p[3] = inside ? 255 : 0;
        }
    return b;
}

// Pixels of `a` and `b` inside (x0, y0)..(x1, y1) that differ by more than `tolerance`.
int Differing(const Bitmap& a, const Bitmap& b, int x0, int y0, int x1, int y1, int tolerance) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4 + size_t(c);
                if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) > tolerance) {
                    ++count;
                    break;
                }
            }
    return count;
}

TEST(UiOffscreen, AHudPictureFromTheAtlasLooksAsFromItsOwnTexture) {
    constexpr int kSide = 64;
    uitest::UiScene ui({float(kWidth), float(kHeight)});
    World& world = ui.world;
    auto render = RenderSystem::CreateWindowed(world, {"ui", kWidth, kHeight, false, false});
    if (!render || !render->device().hasGpu()) GTEST_SKIP() << "no offscreen OpenGL here";
    auto* camera = world.CreateGameObject("Eye")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::kSolidColor);
    camera->SetBackgroundColor({0.3f, 0.5f, 0.3f, 1});
    const Bitmap badge = Badge(kSide);
    UiSystem system(world, UiFonts::kDefaultFolder,
                    {{"textures/badge.png", kSide, kSide, badge.rgba}});
    ASSERT_NE(system.fonts().pictures().Find("textures/badge.png"), nullptr);
    const auto atlas = UploadFontAtlas(system.fonts().atlas());
    const auto own = std::make_shared<Texture2D>(badge, "badge");
    render->pipeline().SetOverlay([&system] { return system.drawData(); });

    // At its own size, shrunk (the smaller mip levels) and enlarged (bilinear between texels).
    std::vector<Image*> images = {ui.ImageAt("Native", 10, 10, 64, 64),
                                  ui.ImageAt("Shrunk", 90, 10, 40, 40),
                                  ui.ImageAt("Enlarged", 140, 10, 100, 100)};
    auto drawNamed = [&](const char* name) {
        const UiTexture texture{OverlayTextureId(*own), kSide, kSide, false, name};
        for (Image* image : images) image->SetSprite(UiSprite::Whole(texture));
        std::shared_ptr<Texture2D> shot;
        ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
        world.Step();
        const ImDrawCmd& drawn = system.drawData()->CmdLists[0]->CmdBuffer[0];
        const bool packed = name == std::string("textures/badge.png");
        EXPECT_EQ(drawn.TextureId, packed ? system.fonts().atlas().TexID : texture.id) << name;
        return shot ? shot->image() : Bitmap{};
    };
    const Bitmap fromAtlas = drawNamed("textures/badge.png");
    const Bitmap fromOwn = drawNamed("textures/own.png");  // a name the atlas does not hold
    render->pipeline().SetOverlay(nullptr);
    ASSERT_TRUE(fromAtlas.IsValid() && fromOwn.IsValid());

    const int top = kHeight - 10;  // captured rows run from the top
    EXPECT_EQ(Differing(fromAtlas, fromOwn, 10, top - 64, 74, top, 2), 0) << "at its own size";
    // Scaled, a few edge pixels may round otherwise: the atlas's mip texels need not fall on
    // the same boundaries as the picture's own.
    EXPECT_LE(Differing(fromAtlas, fromOwn, 90, top - 40, 130, top, 8), 8) << "shrunk";
    EXPECT_LE(Differing(fromAtlas, fromOwn, 140, top - 100, 240, top, 8), 10) << "enlarged";
    // And the picture is there at all: its blue top third over the green clear colour, row 11
    // from its top, in a dark stripe.
    EXPECT_TRUE(Near(fromAtlas, 40, 62, Color(30 / 255.f, 44 / 255.f, 1.f, 1.f), 12));
}

// Pixels of `shot` away from any ink of `clean` (the same text drawn without mip levels, where
// nothing can bleed in from a neighbouring glyph) that still differ from the background.
int StrayPixels(const Bitmap& shot, const Bitmap& clean, Color background) {
    const int rgb[3] = {int(background.r * 255.f + 0.5f), int(background.g * 255.f + 0.5f),
                        int(background.b * 255.f + 0.5f)};
    const auto differs = [&](const Bitmap& b, int x, int y, int tolerance) {
        const uint8_t* p = &b.rgba[(size_t(y) * size_t(b.width) + size_t(x)) * 4];
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - rgb[c]) > tolerance) return true;
        return false;
    };
    constexpr int kReach = 2;  // ink, its soft edge and the blur of a smaller mip level
    int count = 0;
    for (int y = kReach; y < shot.height - kReach; ++y)
        for (int x = kReach; x < shot.width - kReach; ++x) {
            bool nearInk = false;
            for (int dy = -kReach; dy <= kReach && !nearInk; ++dy)
                for (int dx = -kReach; dx <= kReach && !nearInk; ++dx)
                    nearInk = differs(clean, x + dx, y + dy, 2);
            if (!nearInk && differs(shot, x, y, 6)) ++count;
        }
    return count;
}

// Text drawn larger or smaller than the atlas's bake comes from its mip levels; neighbouring
// glyphs in the atlas must not bleed into them as faint lines along each letter's box.
TEST(UiOffscreen, ScaledTextShowsNothingBetweenItsLetters) {
    uitest::UiScene ui({float(kWidth), float(kHeight)});
    World& world = ui.world;
    auto render = RenderSystem::CreateWindowed(world, {"ui", kWidth, kHeight, false, false});
    if (!render || !render->device().hasGpu()) GTEST_SKIP() << "no offscreen OpenGL here";
    const Color background(0.05f, 0.1f, 0.25f, 1.f);
    auto* camera = world.CreateGameObject("Eye")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::kSolidColor);
    camera->SetBackgroundColor(background);
    UiSystem system(world);
    const auto atlas = UploadFontAtlas(system.fonts().atlas());
    auto flat = std::make_shared<Texture2D>(atlas->image(), "atlas without mip levels");
    flat->SetFilterMode(FilterMode::kBilinear);
    flat->SetWrapMode(WrapMode::kClamp);
    render->pipeline().SetOverlay([&system] { return system.drawData(); });

    // A title as the menu's, a heading and a label; wide letters spaced apart.
    const std::pair<int, const char*> lines[] = {{80, "LINTAS"}, {36, "W M Q g"}, {18, "Rp 5.000"}};
    float y = float(kHeight);
    for (const auto& [size, words] : lines) {
        y -= float(size) * 1.4f;
        auto* text = ui.Rect(words, 10, y, 300, float(size) * 1.3f)->AddComponent<Text>();
        text->SetText(words);
        text->fontSize = size;
        text->SetColor(Color::white());
    }
    auto capture = [&](const Texture& texture) {
        system.fonts().atlas().SetTexID(OverlayTextureId(texture));
        std::shared_ptr<Texture2D> shot;
        ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
        world.Step();
        return shot ? shot->image() : Bitmap{};
    };
    const Bitmap clean = capture(*flat);
    const Bitmap shot = capture(*atlas);
    render->pipeline().SetOverlay(nullptr);
    ASSERT_TRUE(clean.IsValid() && shot.IsValid());
    EXPECT_EQ(StrayPixels(clean, clean, background), 0);
    EXPECT_EQ(StrayPixels(shot, clean, background), 0);
}

}  // namespace
}  // namespace lintas
