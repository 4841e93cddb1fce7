// The atlas bake: the font file read, the ranges packed with horizontal oversampling (the
// labels are mostly seen from the side of a road), the coverage stored as white with alpha.
#include "platform/render/glyph_atlas.h"

#include <fmt/format.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <fstream>
#include <future>
#include <iterator>

#include "platform/core/log.h"

namespace lintas {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kAtlasWidth = 1024;
constexpr int kOversampleH = 2;
// Empty texels round each glyph. Labels are seen small and far, from the atlas's smaller mip
// levels, whose texels average 4 or 8 of the bake's: with less room, neighbouring glyphs bleed
// in and a far place name turns to smudges.
constexpr int kGlyphPadding = 16;
// Latin-1 for place names, and the dashes a label may carry.
constexpr unsigned kRanges[][2] = {{0x0020, 0x00FF}, {0x2013, 0x2014}};

std::vector<unsigned char> ReadFont() {
    std::ifstream in(kFontFile, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

const GlyphAtlas& GlyphAtlas::Get() {
    static const GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::BakeInBackground() {
    // Kept for the process: its end waits for a bake still running.
    static const std::shared_future<void> bake =
        std::async(std::launch::async, [] { (void)Get(); }).share();
}

GlyphAtlas::GlyphAtlas() {
    const std::vector<unsigned char> font = ReadFont();
    stbtt_fontinfo info;
    if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
        Log::Warning(fmt::format("3D text: {} is missing or unreadable; labels in the world "
                                 "draw nothing",
                                 kFontFile));
        texture_ = std::make_shared<Texture2D>(1, 1, "3D text glyphs");
        return;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float ascentPixels = float(ascent) * stbtt_ScaleForPixelHeight(&info, kLinePixels);

    std::vector<std::vector<stbtt_packedchar>> packed;
    std::vector<unsigned char> coverage;
    int height = 0;
    for (int tried = 256; !height && tried <= kMaxImageDimension; tried *= 2) {
        coverage.assign(size_t(kAtlasWidth) * size_t(tried), 0);
        stbtt_pack_context pack;
        if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, tried, 0, kGlyphPadding,
                              nullptr)) break;
        stbtt_PackSetOversampling(&pack, kOversampleH, 1);
        bool fits = true;
        packed.clear();
        for (const auto& [first, last] : kRanges) {
            packed.emplace_back(last - first + 1);
            fits = fits && stbtt_PackFontRange(&pack, font.data(), 0, kLinePixels, int(first),
                                               int(last - first + 1), packed.back().data());
        }
        stbtt_PackEnd(&pack);
        if (fits) height = tried;
    }
    if (!height) {
        Log::Warning("3D text: the glyphs do not fit an atlas; labels in the world draw nothing");
        texture_ = std::make_shared<Texture2D>(1, 1, "3D text glyphs");
        return;
    }

    for (size_t r = 0; r < packed.size(); ++r) {
        Range range{kRanges[r][0], {}};
        for (size_t i = 0; i < packed[r].size(); ++i) {
            float x = 0.f, y = 0.f;
            stbtt_aligned_quad q;
            stbtt_GetPackedQuad(packed[r].data(), kAtlasWidth, height, int(i), &x, &y, &q, 0);
            Glyph g{q.x0, q.y0 + ascentPixels, q.x1, q.y1 + ascentPixels,
                    q.s0, q.t0, q.s1, q.t1, x, q.x1 > q.x0 && q.y1 > q.y0};
            range.glyphs.push_back(g);
        }
        ranges_.push_back(std::move(range));
    }
    Bitmap image;
    image.width = kAtlasWidth;
    image.height = height;
    image.rgba.resize(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) image.rgba[i * 4 + 3] = coverage[i];
    texture_ = std::make_shared<Texture2D>(std::move(image), "3D text glyphs");
    texture_->SetFilterMode(FilterMode::kTrilinear);
    texture_->SetWrapMode(WrapMode::kClamp);
}

const Glyph* GlyphAtlas::Find(unsigned codePoint) const {
    for (const Range& range : ranges_) {
        if (codePoint >= range.first && codePoint - range.first < range.glyphs.size())
            return &range.glyphs[codePoint - range.first];
    }
    return nullptr;
}

}  // namespace lintas
