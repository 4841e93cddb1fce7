// The HUD's pictures in the font atlas: their pixels (and the gutter around them) land where
// their uv says, what cannot be packed is logged and keeps its own texture, and a HUD of text,
// packed pictures and plain rects draws in one command.
#include "platform/ui/ui_picture_atlas.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/ui_painter.h"

namespace lintas {
namespace {

// Every pixel of its own colour, so a misplaced or flipped copy shows.
UiPicture Numbered(const std::string& name, int width, int height) {
    UiPicture p{name, width, height, std::vector<uint8_t>(size_t(width * height) * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* px = &p.rgba[size_t(y * width + x) * 4];
            px[0] = uint8_t(x * 7), px[1] = uint8_t(y * 11), px[2] = uint8_t(x ^ y), px[3] = 200;
        }
    return p;
}

const uint8_t* AtlasPixel(ImFontAtlas& atlas, int x, int y) {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    return pixels + (size_t(y) * size_t(w) + size_t(x)) * 4;
}

bool SamePixel(const uint8_t* a, const uint8_t* b) {
    return std::equal(a, a + 4, b);
}

class UiPictureAtlasTest : public ::testing::Test {
protected:
    static UiFonts& Fonts() {
        static UiFonts fonts(UiFonts::kDefaultFolder, [] {
            // The repeated name keeps its first picture.
            return std::vector<UiPicture>{Numbered("textures/setir.png", 40, 24),
                                          Numbered("textures/teleport.png", 16, 16),
                                          Numbered("textures/teleport.png", 4, 4)};
        }());
        return fonts;
    }
    // A texture of its own under `name`, of the size packed for it unless told otherwise.
    static UiTexture Own(const char* name, bool bottomUp = false, int width = 0) {
        const UiAtlasRegion* packed = Fonts().pictures().Find(name);
        const int w = width ? width : packed ? packed->width : 40;
        const int h = packed ? packed->height : 24;
        return {reinterpret_cast<ImTextureID>(std::uintptr_t{7}), w, h, bottomUp, name};
    }
    UiPainter painter{Fonts()};
    UiFrame frame{Matrix4x4::Translate({200, 100, 0}), Rect(-50, -20, 100, 40)};
};

TEST_F(UiPictureAtlasTest, PixelsAndGutterLandWhereTheUvSays) {
    ImFontAtlas& atlas = Fonts().atlas();
    EXPECT_EQ(Fonts().pictures().size(), 2u);
    for (const auto& [name, w, h] :
         {std::tuple{"textures/setir.png", 40, 24}, std::tuple{"textures/teleport.png", 16, 16}}) {
        const UiAtlasRegion* region = Fonts().pictures().Find(name);
        ASSERT_NE(region, nullptr) << name;
        const UiPicture source = Numbered(name, w, h);
        const int x0 = int(region->uvMin.x * float(atlas.TexWidth) + 0.5f);
        const int y0 = int(region->uvMin.y * float(atlas.TexHeight) + 0.5f);
        EXPECT_EQ(int(region->uvMax.x * float(atlas.TexWidth) + 0.5f) - x0, w) << name;
        EXPECT_EQ(int(region->uvMax.y * float(atlas.TexHeight) + 0.5f) - y0, h) << name;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_TRUE(SamePixel(AtlasPixel(atlas, x0 + x, y0 + y),
                                      &source.rgba[size_t(y * w + x) * 4]))
                    << name << " at " << x << ", " << y;
        // The gutter repeats the edges, as clamped sampling of the picture's own texture would.
        const int g = UiPictureAtlas::kGutter;
        EXPECT_TRUE(SamePixel(AtlasPixel(atlas, x0 - g, y0 - g), &source.rgba[0])) << name;
        EXPECT_TRUE(SamePixel(AtlasPixel(atlas, x0 + w + g - 1, y0 + 3),
                              &source.rgba[size_t(3 * w + w - 1) * 4]))
            << name;
    }
}

TEST_F(UiPictureAtlasTest, WhatCannotBePackedIsLoggedAndLeftOut) {
    LogCapture log;
    UiFonts fonts(UiFonts::kDefaultFolder, [] {
        UiPicture broken = Numbered("textures/broken.png", 8, 8);
        broken.rgba.resize(10);
        return std::vector<UiPicture>{
            std::move(broken), Numbered("textures/huge.png", UiPictureAtlas::kMaxSide + 1, 4),
            Numbered("textures/ok.png", 8, 8)};
    }());
    EXPECT_EQ(fonts.pictures().Find("textures/broken.png"), nullptr);
    EXPECT_EQ(fonts.pictures().Find("textures/huge.png"), nullptr);
    EXPECT_NE(fonts.pictures().Find("textures/ok.png"), nullptr);
    EXPECT_TRUE(
        log.Contains("textures/broken.png: no pixels for the UI atlas; it keeps its own texture"));
    EXPECT_TRUE(
        log.Contains("textures/huge.png: 513x4 is too large for the UI atlas (at most "
                     "512); it keeps its own texture"));
}

TEST_F(UiPictureAtlasTest, PackedPicturesDrawFromTheAtlasWithTheirUvMapped) {
    const UiAtlasRegion* region = Fonts().pictures().Find("textures/setir.png");
    ASSERT_NE(region, nullptr);
    const UiTexture own = Own("textures/setir.png");
    painter.Begin({400, 300});
    // The left half of the picture: its own uv runs 0..0.5 across and 1 (bottom) .. 0 (top).
    painter.Quad(frame, own, TextureUv(own, Rect(0, 0, 0.5f, 1)), Color::white());
    painter.End();
    const ImDrawList& list = painter.drawList();
    ASSERT_EQ(list.VtxBuffer.Size, 4);
    EXPECT_EQ(list.CmdBuffer[0].TextureId, Fonts().atlas().TexID);
    const ImVec2 bottomLeft = list.VtxBuffer[0].uv, topRight = list.VtxBuffer[2].uv;
    const float midU = (region->uvMin.x + region->uvMax.x) / 2;
    EXPECT_FLOAT_EQ(bottomLeft.x, region->uvMin.x);
    EXPECT_FLOAT_EQ(bottomLeft.y, region->uvMax.y);
    EXPECT_NEAR(topRight.x, midU, 1e-6f);
    EXPECT_FLOAT_EQ(topRight.y, region->uvMin.y);
}

TEST_F(UiPictureAtlasTest, AHudOfTextPicturesAndRectsIsOneCommand) {
    painter.Begin({400, 300});
    const UiTexture wheel = Own("textures/setir.png"), pin = Own("textures/teleport.png");
    for (int i = 0; i < 5; ++i) {
        painter.Quad(frame, {}, {}, Color(0.1f, 0.4f, 0.7f, 0.9f));  // a button's face
        painter.Quad(frame, i % 2 ? wheel : pin, TextureUv(wheel, Rect(0, 0, 1, 1)),
                     Color::white());
        painter.Text(frame, "Gas", {}, Color::white());
    }
    painter.End();
    int commands = 0;
    for (const ImDrawCmd& cmd : painter.drawList().CmdBuffer) commands += cmd.ElemCount > 0;
    EXPECT_EQ(commands, 1);
}

// Pictures the atlas does not hold, render targets (rows bottom first), repeating uv and
// another picture under a packed name keep their own texture, so each still draws as it did.
TEST_F(UiPictureAtlasTest, OtherTexturesKeepTheirOwn) {
    const struct {
        UiTexture texture;
        UvBox uv;
    } cases[] = {
        {Own("textures/broken.png"), {}},
        {Own("textures/huge.png"), {}},
        {Own("textures/setir.png", true), {}},
        {Own("textures/setir.png"), {{0.f, 2.f}, {2.f, 0.f}}},
        {Own("textures/setir.png", false, 64), {}},
    };
    for (const auto& c : cases) {
        painter.Begin({400, 300});
        painter.Quad(frame, c.texture, c.uv, Color::white());
        painter.End();
        const ImDrawList& list = painter.drawList();
        const ImDrawCmd* drawn = nullptr;
        for (const ImDrawCmd& cmd : list.CmdBuffer)
            if (cmd.ElemCount > 0) drawn = &cmd;
        ASSERT_NE(drawn, nullptr) << c.texture.name;
        EXPECT_EQ(drawn->TextureId, c.texture.id) << c.texture.name;
        EXPECT_FLOAT_EQ(list.VtxBuffer[2].uv.x, c.uv.topRight.x) << c.texture.name;
    }
}

}  // namespace
}  // namespace lintas
