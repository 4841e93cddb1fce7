// Draw-list output: where quads, fills and aligned text land in ImGui's y-down pixels.
#include "platform/ui/ui_painter.h"

#include <gtest/gtest.h>

namespace lintas {
namespace {

// Paints into a 400 x 300 screen and reads the result back as raw vertices, indices and draw
// commands. A painting test runs Begin, one or more draw calls, then End, and inspects the draw
// list only after End. Expected places are worked out by hand from the frame's matrix and rect,
// with y flipped as 300 minus the y-up value. Each test gets its own painter, while the fonts are
// shared by the whole fixture.
struct Bounds2 {
    // Starts inside out, so the first vertex sets all four sides. With no vertices it stays that
    // way and the width comes out negative.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Reads vertex positions only, not clip rectangles, so geometry that a clip would hide on screen
// still widens the box.
Bounds2 VertexBounds(const ImDrawList& list, int first = 0) {
    Bounds2 b;
    for (int i = first; i < list.VtxBuffer.Size; ++i) {
        const ImVec2 p = list.VtxBuffer[i].pos;
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

class UiPainterTest : public ::testing::Test {
protected:
    // Built on first use and kept until the program ends, so it outlives each test's painter and
    // the fonts load once.
    static UiFonts& Fonts() {
        static UiFonts fonts;
        return fonts;
    }
    UiPainter painter{Fonts()};
    // A 100 x 40 rect centred on (200, 100) in a 400 x 300 screen (y up).
    UiFrame frame{Matrix4x4::Translate({200, 100, 0}), Rect(-50, -20, 100, 40)};
};

TEST_F(UiPainterTest, QuadMapsToYDownScreenPixels) {
    painter.Begin({400, 300});
    painter.Quad(frame, {}, {}, Color::white());
    const ImDrawData* data = painter.End();
    ASSERT_EQ(data->TotalVtxCount, 4);
    EXPECT_EQ(data->TotalIdxCount, 6);
    const Bounds2 b = VertexBounds(painter.drawList());
    // The centre at x = 200 less half the width of 100 gives 150.
    EXPECT_FLOAT_EQ(b.x0, 150);
    EXPECT_FLOAT_EQ(b.x1, 250);
    EXPECT_FLOAT_EQ(b.y0, 300 - 120);  // the rect's top, 120 px above the bottom
    EXPECT_FLOAT_EQ(b.y1, 300 - 80);
}

TEST_F(UiPainterTest, RotatedQuadKeepsItsCorners) {
    UiFrame rotated{Matrix4x4::TRS({200, 100, 0}, Quaternion::Euler(0, 0, 90), Vector3::one()),
                    frame.rect};
    painter.Begin({400, 300});
    painter.Quad(rotated, {}, {}, Color::white());
    painter.End();
    const Bounds2 b = VertexBounds(painter.drawList());
    // A quarter turn swaps the sides of the 100 x 40 rect. Painting the unrotated box would leave
    // it 100 wide.
    EXPECT_NEAR(b.x1 - b.x0, 40.f, 1e-3f);
    EXPECT_NEAR(b.y1 - b.y0, 100.f, 1e-3f);
}

TEST_F(UiPainterTest, TexturedPolygonUsesTheTextureAndItsCoordinates) {
    // The id is just a value to compare, since nothing here renders the draw data.
    UiTexture tex{reinterpret_cast<ImTextureID>(std::uintptr_t{7}), 64, 64, false, "t"};
    painter.Begin({400, 300});
    painter.Quad(frame, tex, TextureUv(tex, Rect(0, 0, 1, 1)), Color::white());
    painter.End();
    const ImDrawList& list = painter.drawList();
    // Guards against a loop that passes because no command held any elements.
    bool found = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        if (cmd.ElemCount > 0) {
            EXPECT_EQ(cmd.TextureId, tex.id);
            found = true;
        }
    }
    EXPECT_TRUE(found);
    // Bottom-left corner of the rect samples the bottom of a top-down picture (v = 1).
    EXPECT_FLOAT_EQ(list.VtxBuffer[0].uv.x, 0.f);
    EXPECT_FLOAT_EQ(list.VtxBuffer[0].uv.y, 1.f);
}

TEST_F(UiPainterTest, TransparentGraphicsEmitNothing) {
    painter.Begin({400, 300});
    painter.Quad(frame, {}, {}, Color(1, 1, 1, 0));
    painter.Text(frame, "Rp 500", {}, Color(0, 0, 0, 0));
    EXPECT_EQ(painter.End()->TotalVtxCount, 0);
}

TEST_F(UiPainterTest, FontsHaveTheGameGlyphs) {
    // Stops here on a fallback font, whose glyph set would say nothing about the intended one.
    ASSERT_FALSE(Fonts().usingFallback()) << "DejaVu fonts missing";
    const ImFont* font = Fonts().font(FontStyle::Normal);
    for (ImWchar c : {ImWchar('R'), ImWchar('p'), ImWchar('9'), ImWchar(0xE9), ImWchar(0x2013),
                      ImWchar(0x2026), ImWchar(0x20AC)}) {
        // The no-fallback lookup returns null for a missing glyph. The ordinary lookup would
        // return the substitute glyph and hide the gap.
        EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << "U+" << std::hex << c;
    }
}

TEST_F(UiPainterTest, TextAlignsInsideItsRect) {
    struct Case {
        TextAnchor anchor;
        float hShare, vShare;  // where the text block sits in the free space
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                 {TextAnchor::LowerRight, 1, 1}};
    // Covers x 50..350 and, y up, 50..150, so its top edge is at 150 in y-down pixels.
    const UiFrame wide{Matrix4x4::Translate({200, 100, 0}), Rect(-150, -50, 300, 100)};
    for (const auto& c : cases) {
        TextStyle style;
        style.fontSize = 20.f;
        style.alignment = c.anchor;
        painter.Begin({400, 300});
        painter.Text(wide, "Jakarta - Bandung", style, Color::black());
        painter.End();
        const Bounds2 b = VertexBounds(painter.drawList());
        // Measured with the same string, size and style as the drawn text, so the expected edges
        // follow the font instead of fixed numbers.
        const Vector2 size = Fonts().Measure("Jakarta - Bandung", 20.f, FontStyle::Normal, 0.f);
        // Glyph quads sit within a few pixels of the measured block.
        const float left = 50 + (300 - size.x) * c.hShare;
        // One line counts as 20 px, the font size, which leaves 80 px free: the tops are 150, 190
        // and 230 for the three cases.
        const float top = (300 - 150) + (100 - 20) * c.vShare;
        EXPECT_NEAR(b.x0, left, 3.f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(b.x1, left + size.x, 3.f) << static_cast<int>(c.anchor);
        // Vertically the glyphs need only stay within the line, because letters do not fill its
        // full height.
        EXPECT_GE(b.y0, top - 1.f) << static_cast<int>(c.anchor);
        EXPECT_LE(b.y1, top + 21.f) << static_cast<int>(c.anchor);
    }
}

TEST_F(UiPainterTest, LongTextWrapsToTheRectWidth) {
    TextStyle style;
    style.fontSize = 16.f;
    const UiFrame narrow{Matrix4x4::Translate({200, 150, 0}), Rect(-40, -100, 80, 200)};
    painter.Begin({400, 300});
    painter.Text(narrow, "Selamat datang di Surabaya", style, Color::black());
    painter.End();
    const Bounds2 b = VertexBounds(painter.drawList());
    // The rect ends at 200 + 40 = 240, with half a pixel of slack.
    EXPECT_LE(b.x1, 240.5f);
    EXPECT_GT(b.y1 - b.y0, 2 * 16.f);  // at least three lines
}

TEST_F(UiPainterTest, ScaledDownTextIsNotCutByTheScreenClip) {
    // A 1600 unit wide rect drawn at a quarter scale: the glyphs sit far right of the 400 px
    // screen in the rect's own units, yet all land on screen.
    const UiFrame quarter{Matrix4x4::TRS({200, 150, 0}, Quaternion::identity(), {.25f, .25f, 1}),
                          Rect(-800, -50, 1600, 100)};
    TextStyle style;
    style.fontSize = 40.f;
    style.alignment = TextAnchor::MiddleRight;
    painter.Begin({400, 300});
    painter.Text(quarter, "Banyuwangi", style, Color::white());
    painter.End();
    // Ten letters at four vertices each. A glyph dropped as off screen would lower the count.
    EXPECT_EQ(painter.drawList().VtxBuffer.Size, 10 * 4);
    // The right edge is 200 + 800 x 0.25 = 400, exactly the screen's edge.
    EXPECT_NEAR(VertexBounds(painter.drawList()).x1, 400.f, 2.f);
}

}  // namespace
}  // namespace lintas
