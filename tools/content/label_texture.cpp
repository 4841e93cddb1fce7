// Text rasterisation for the name signs.
#include "content/label_texture.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

namespace lintas::content {

namespace {

// Both the padding on each side of the image and the reach of the outline search, so an outline
// has room beside letters at the edge of the text box.
constexpr int kRim = 3;  // pixels of dark outline around the letters

}  // namespace

// The font is parsed here only to check the bytes. The parsed info points into the data, so it is
// thrown away and `Render` builds its own from `data_`.
std::optional<LabelFont> LabelFont::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    LabelFont font;
    font.data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (font.data_.empty() || !stbtt_InitFont(&info, font.data_.data(), stbtt_GetFontOffsetForIndex(font.data_.data(), 0))) {
        return std::nullopt;
    }
    return font;
}

// Works in three passes: the advances are summed to size the image, the glyphs are drawn into one
// coverage buffer, and each pixel's colour and alpha come from the coverage at and around it.
Image LabelFont::Render(const std::string& text, int pixelHeight) const {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    // This scale makes ascent minus descent equal `pixelHeight`, so the finished image is that
    // plus two rims: 64 gives 70 rows.
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelHeight));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const int baseline = static_cast<int>(std::lround(ascent * scale)) + kRim;
    int width = 2 * kRim;
    // Each byte counts as one code point, taken as unsigned so that values above 127 don't turn
    // negative.
    for (unsigned char c : text) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        width += static_cast<int>(std::lround(advance * scale));
    }
    const int height = static_cast<int>(std::lround((ascent - descent) * scale)) + 2 * kRim;
    std::vector<float> coverage(static_cast<size_t>(width * height), 0.f);
    float x = kRim;
    for (size_t i = 0; i < text.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* glyph = stbtt_GetCodepointBitmap(&info, scale, scale, c, &w, &h, &xoff, &yoff);
        for (int gy = 0; gy < h; ++gy) {
            for (int gx = 0; gx < w; ++gx) {
                // The glyph's offsets are relative to the pen and the baseline, so `yoff` is
                // negative for the parts above the baseline.
                const int px = static_cast<int>(x) + xoff + gx, py = baseline + yoff + gy;
                // The width was summed from rounded advances without kerning, while the pen moves
                // by fractions and kerning, so a glyph may stray past the edge. Such pixels are
                // dropped.
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                float& cell = coverage[static_cast<size_t>(py * width + px)];
                // Neighbouring glyph boxes can overlap. Taking the larger value keeps an empty
                // corner of one from erasing the other's ink.
                cell = std::max(cell, glyph[gy * w + gx] / 255.f);
            }
        }
        stbtt_FreeBitmap(glyph, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, c, &advance, &bearing);
        x += advance * scale;
        if (i + 1 < text.size()) x += scale * stbtt_GetCodepointKernAdvance(&info, c, static_cast<unsigned char>(text[i + 1]));
    }
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int px = 0; px < width; ++px) {
            // The strongest ink in the 7 x 7 square around the pixel, with neighbours beyond the
            // image left out.
            float rim = 0.f;
            for (int dy = -kRim; dy <= kRim; ++dy) {
                for (int dx = -kRim; dx <= kRim; ++dx) {
                    const int qx = px + dx, qy = y + dy;
                    if (qx >= 0 && qy >= 0 && qx < width && qy < height) rim = std::max(rim, coverage[static_cast<size_t>(qy * width + qx)]);
                }
            }
            const float ink = coverage[static_cast<size_t>(y * width + px)];
            const double grey = ink;  // white letters over a dark rim
            // Full ink is opaque white. A pixel without ink beside a solid letter is black at
            // alpha 0.85, and one with half ink there is mid-grey at 0.85, so letters blend into
            // their outline.
            img.Set(px, y, {grey, grey, grey}, std::max(ink, rim * 0.85f));
        }
    }
    return img;
}

LabelAssets MakeLabel(const LabelFont& font, const std::string& name) {
    std::string key;
    // Characters other than letters and digits become underscores, which keeps spaces and slashes
    // out of the path. Names that differ only in those characters share one key. The cast is
    // needed because `isalnum` doesn't accept negative values.
    for (char c : name) key += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    LabelAssets a;
    a.texture = "textures/label_" + key + ".png";
    a.material = "Label_" + key;
    a.image = font.Render(name, 64);
    a.materialBody = {{"shader", "Unlit/Transparent"}, {"textures", {{"_MainTex", a.texture}}},
                      {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}}};
    return a;
}

Mesh LabelQuad(const Image& image, double height, const std::string& material) {
    Mesh m;
    // The width follows the image's aspect: 210 x 70 pixels at a height of 2 m gives 6 m. The
    // lower bound of 1 guards the division for an image without rows.
    const auto w = static_cast<float>(height * image.width / std::max(1, image.height));
    const auto h = static_cast<float>(height);
    // v = 1 at the top (uv origin bottom-left); each face starts its text on the viewer's
    // left, so neither side reads mirrored.
    const std::array<std::array<float, 2>, 4> uv{{{1, 0}, {1, 1}, {0, 1}, {0, 0}}};
    m.AddQuadUv(material, {{{w / 2, 0, 0}, {w / 2, h, 0}, {-w / 2, h, 0}, {-w / 2, 0, 0}}}, uv);   // faces -z
    m.AddQuadUv(material, {{{-w / 2, 0, 0}, {-w / 2, h, 0}, {w / 2, h, 0}, {w / 2, 0, 0}}}, uv);   // faces +z
    return m;
}

}  // namespace lintas::content
