// UI draw-list builder (see ui_painter.h).
#include "platform/ui/ui_painter.h"

namespace lintas {

namespace {

// ImGui culls glyphs against the current clip rect, but text is laid out in the element's own
// space and only mapped to the screen afterwards, so culling there would cut it wrongly.
// Glyphs are emitted against this instead; the command keeps the real clip for the GPU.
const ImVec4 kNoCpuClip(-1e7f, -1e7f, 1e7f, 1e7f);

// Anchors run row by row: upper, middle, lower; left, centre, right within each row.
float HorizontalShare(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
float VerticalShare(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

struct Line {
    const char* begin;
    const char* end;
};

// Splits at newlines and, when wrapping, where a word no longer fits.
std::vector<Line> BreakLines(const ImFont* font, float scale, std::string_view text,
                             float wrapWidth) {
    std::vector<Line> lines;
    const char* s = text.data();
    const char* end = s + text.size();
    while (s < end) {
        const char* eol = s;
        while (eol < end && *eol != '\n') ++eol;
        const char* lineEnd = eol;
        if (wrapWidth > 0.f) {
            const char* cut = font->CalcWordWrapPositionA(scale, s, eol, wrapWidth);
            if (cut > s && cut < eol) lineEnd = cut;
        }
        lines.push_back({s, lineEnd});
        s = lineEnd;
        if (s < end && *s == '\n')
            ++s;
        else
            while (s < eol && *s == ' ') ++s;  // a wrapped line drops its break spaces
    }
    if (!text.empty() && text.back() == '\n') lines.push_back({end, end});
    return lines;
}

}  // namespace

UiPainter::UiPainter(UiFonts& fonts) : fonts_(fonts), list_(&shared_) {
    shared_.SetCircleTessellationMaxError(0.3f);
    shared_.InitialFlags = ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
}

ImU32 UiPainter::PackColor(Color c) {
    auto byte = [](float v) { return static_cast<ImU32>(Mathf::Clamp01(v) * 255.f + 0.5f); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void UiPainter::Begin(Vector2 screenSize) {
    screen_ = screenSize;
    ImFontAtlas& atlas = fonts_.atlas();
    shared_.TexUvWhitePixel = atlas.TexUvWhitePixel;
    shared_.TexUvLines = atlas.TexUvLines;
    shared_.Font = atlas.Fonts.Size > 0 ? atlas.Fonts[0] : nullptr;
    shared_.FontSize = UiFonts::kBakeSize;
    shared_.ClipRectFullscreen = ImVec4(0.f, 0.f, screenSize.x, screenSize.y);
    list_._ResetForNewFrame();
    list_.PushTextureID(atlas.TexID);
    list_.PushClipRectFullScreen();
}

void UiPainter::PushClip(const Rect& r) {
    list_.PushClipRect(ImVec2(r.xMin(), screen_.y - r.yMax()),
                       ImVec2(r.xMax(), screen_.y - r.yMin()), true);
}

void UiPainter::PopClip() {
    list_.PopClipRect();
}

void UiPainter::MapVertices(int first, const UiFrame& f) {
    // Vertices were written in the rect's y-down space with (0, 0) at its top-left corner.
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        ImVec2& p = list_.VtxBuffer[i].pos;
        const Vector3 local(f.rect.xMin() + p.x, f.rect.yMax() - p.y, 0.f);
        const Vector3 s = f.localToScreen.MultiplyPoint3x4(local);
        p = ImVec2(s.x, screen_.y - s.y);
    }
}

// A picture packed in the font atlas draws from there, in the same draw as the text around
// it. Only pictures stored top row first, cut within their bounds and of the packed size map:
// a render target, a repeating uv or another picture under that name keeps its own texture.
const UiAtlasRegion* UiPainter::PackedRegion(const UiTexture& texture, const UvBox& uv) const {
    if (texture.bottomUp || texture.name.empty()) return nullptr;
    const auto inside = [](Vector2 t) {
        return t.x >= 0.f && t.x <= 1.f && t.y >= 0.f && t.y <= 1.f;
    };
    if (!inside(uv.bottomLeft) || !inside(uv.topRight)) return nullptr;
    const UiAtlasRegion* region = fonts_.pictures().Find(texture.name);
    const bool same = region && region->width == texture.width && region->height == texture.height;
    return same ? region : nullptr;
}

void UiPainter::Polygon(const UiFrame& f, const std::vector<Vector2>& polygon,
                        const UiTexture& texture, const UvBox& uv, Color color) {
    const int n = static_cast<int>(polygon.size());
    if (n < 3 || color.a <= 0.f) return;
    const bool textured = texture.valid();
    const UiAtlasRegion* packed = textured ? PackedRegion(texture, uv) : nullptr;
    const bool ownTexture = textured && !packed;
    if (ownTexture) list_.PushTextureID(texture.id);
    const int first = list_.VtxBuffer.Size;
    list_.PrimReserve((n - 2) * 3, n);
    const ImDrawIdx base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    const ImU32 col = PackColor(color);
    for (const Vector2& p : polygon) {
        const ImVec2 pos(p.x * f.rect.width, (1.f - p.y) * f.rect.height);
        const Vector2 t = uv.At(p);
        const ImVec2 tex = !textured ? shared_.TexUvWhitePixel
                           : packed  ? packed->Map(t.x, t.y)
                                     : ImVec2(t.x, t.y);
        list_.PrimWriteVtx(pos, tex, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    MapVertices(first, f);
    if (ownTexture) list_.PopTextureID();
}

void UiPainter::Quad(const UiFrame& f, const UiTexture& texture, const UvBox& uv, Color color) {
    Polygon(f, {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}}, texture, uv, color);
}

void UiPainter::TextLine(const ImFont* font, const TextStyle& style, ImVec2 pos, ImU32 col,
                         const char* begin, const char* end) {
    const ImVec4 clip = list_._CmdHeader.ClipRect;
    list_._CmdHeader.ClipRect = kNoCpuClip;
    list_.AddText(font, style.fontSize, pos, col, begin, end);
    list_._CmdHeader.ClipRect = clip;
}

void UiPainter::Text(const UiFrame& f, std::string_view text, const TextStyle& style, Color color) {
    const ImFont* font = fonts_.font(style.fontStyle);
    if (!font || text.empty() || color.a <= 0.f || style.fontSize <= 0.f) return;
    const float scale = style.fontSize / font->FontSize;
    const float wrapWidth = style.wrap ? f.rect.width : 0.f;
    const std::vector<Line> lines = BreakLines(font, scale, text, wrapWidth);
    const float lineHeight = style.fontSize * style.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float y = (f.rect.height - blockHeight) * VerticalShare(style.alignment);
    const ImU32 col = PackColor(color);
    const int first = list_.VtxBuffer.Size;
    for (const Line& line : lines) {
        const float width =
            font->CalcTextSizeA(style.fontSize, Mathf::Infinity, 0.f, line.begin, line.end).x;
        const float x = (f.rect.width - width) * HorizontalShare(style.alignment);
        if (line.end > line.begin) TextLine(font, style, ImVec2(x, y), col, line.begin, line.end);
        y += lineHeight;
    }
    MapVertices(first, f);
}

ImDrawData* UiPainter::End() {
    data_.Clear();
    data_.Valid = true;
    data_.CmdLists = lists_;
    data_.CmdListsCount = 1;
    data_.TotalVtxCount = list_.VtxBuffer.Size;
    data_.TotalIdxCount = list_.IdxBuffer.Size;
    data_.DisplayPos = ImVec2(0.f, 0.f);
    data_.DisplaySize = ImVec2(screen_.x, screen_.y);
    data_.FramebufferScale = ImVec2(1.f, 1.f);
    return &data_;
}

}  // namespace lintas
