// Turns UI graphics into one Dear ImGui draw list: textured polygons (plain, filled and
// radial images), solid rects and aligned, wrapped text. Every graphic is drawn in its own
// rect's space and mapped through its local-to-screen matrix, so rotated and scaled elements
// draw as they hit-test. Screen space is y up with the origin at the bottom left; the output is
// ImGui's y-down pixels, ready for the renderer's overlay pass. Depends on ImGui, ui_fonts.
#pragma once

#include <string_view>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "platform/core/math.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_texture.h"

namespace lintas {

// Where an element's rect lies: `rect` in its local space, mapped to screen pixels (y up).
struct UiFrame {
    Matrix4x4 localToScreen;
    Rect rect;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    float fontSize = 14.f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;
};

class UiPainter {
public:
    explicit UiPainter(UiFonts& fonts);
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Begin(Vector2 screenSize);
    // Clips what follows to a screen rect (y up), intersected with the current clip.
    void PushClip(const Rect& screenRect);
    void PopClip();

    // `polygon` is in the rect's normalised space (0..1, y up), fan-triangulable from its
    // first point. An invalid texture draws the colour alone; a picture packed in the font
    // atlas draws from there.
    void Polygon(const UiFrame& frame, const std::vector<Vector2>& polygon,
                 const UiTexture& texture, const UvBox& uv, Color color);
    void Quad(const UiFrame& frame, const UiTexture& texture, const UvBox& uv, Color color);
    void Text(const UiFrame& frame, std::string_view text, const TextStyle& style, Color color);

    // Valid until the next Begin.
    ImDrawData* End();
    const ImDrawList& drawList() const { return list_; }

    static ImU32 PackColor(Color c);

private:
    void MapVertices(int firstVertex, const UiFrame& frame);
    const UiAtlasRegion* PackedRegion(const UiTexture& texture, const UvBox& uv) const;
    void TextLine(const ImFont* font, const TextStyle& style, ImVec2 pos, ImU32 col,
                  const char* begin, const char* end);

    UiFonts& fonts_;
    ImDrawListSharedData shared_;
    ImDrawList list_;
    ImDrawList* lists_[1] = {&list_};
    ImDrawData data_;
    Vector2 screen_;
};

}  // namespace lintas
