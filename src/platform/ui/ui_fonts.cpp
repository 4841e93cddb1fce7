// UI font atlas (see ui_fonts.h).
#include "platform/ui/ui_fonts.h"

#include <fmt/format.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/ui/font_cache.h"

namespace lintas {

// Builds the UI font atlas, either by baking the two font files or by loading an earlier bake from
// a cache file, and measures text with it. BakeKey folds what shapes the fonts into a key,
// FromCache accepts only a cache that loads under that key, and Store saves a finished bake.
// regular_ and bold_ point into atlas_ and are valid only as long as it keeps its fonts. If either
// font file fails, both styles share ImGui's built-in font.
const ImWchar* UiFonts::GlyphRanges() {
    // Pairs of first and last code point, ended by 0. Static because ImGui keeps the pointer until
    // the atlas is built and does not copy the table.
    static const ImWchar ranges[] = {
        0x0020, 0x00FF,  // Basic Latin and Latin-1: digits, "Rp", accented letters
        0x0100, 0x017F,  // Latin Extended-A (regional names, loan words)
        0x2010, 0x205E,  // dashes, quotes, bullet, ellipsis
        0x20A0, 0x20CF,  // currency signs
        0x2190, 0x2193,  // arrows used on buttons
        0,
    };
    return ranges;
}

namespace {

constexpr const char* kRegularFile = "/DejaVuSans.ttf";
constexpr const char* kBoldFile = "/DejaVuSans-Bold.ttf";
constexpr int kOversampleH = 2;
constexpr int kOversampleV = 1;

}  // namespace

uint64_t UiFonts::BakeKey(const std::string& folder) {
    uint64_t key = FontCache::kKeyStart;
    // Returns 0 if either file cannot be folded in, as no key can then describe the bake.
    for (const char* name : {kRegularFile, kBoldFile})
        if (!FontCache::FoldFile(key, folder + name)) return 0;
    // A new setting that changes the baked glyphs must be added here, or an old cache would still
    // match.
    const float bake[] = {kBakeSize, float(kOversampleH), float(kOversampleV),
                          float(kGlyphPadding)};
    key = FontCache::Fold(key, bake, sizeof(bake));
    const ImWchar* ranges = GlyphRanges();
    // Counts up to the closing 0, which is left out of the key: the five pairs above give 10
    // values.
    size_t count = 0;
    while (ranges[count]) ++count;
    return FontCache::Fold(key, ranges, count * sizeof(ImWchar));
}

// The cache holds the regular font first and the bold one second, as they are added.
std::unique_ptr<UiFonts> UiFonts::FromCache(const std::filesystem::path& cacheFile, uint64_t key) {
    std::unique_ptr<UiFonts> fonts(new UiFonts(Empty{}));
    if (!FontCache::Load(cacheFile, key, fonts->atlas_, fonts->pictures_)) return nullptr;
    // The indexing below needs both fonts; a cache with another number is refused like one that
    // fails to load.
    if (fonts->atlas_.Fonts.Size != 2) {
        Log::Warning(fmt::format("Cached UI fonts {} hold {} fonts, not 2; baking them again",
                                 cacheFile.string(), fonts->atlas_.Fonts.Size));
        return nullptr;
    }
    fonts->regular_ = fonts->atlas_.Fonts[0];
    fonts->bold_ = fonts->atlas_.Fonts[1];
    return fonts;
}

void UiFonts::Store(const std::filesystem::path& cacheFile, uint64_t key) {
    // The built-in font must not be saved in place of the real ones, and an atlas that failed to
    // build holds nothing to save.
    if (!fallback_ && atlas_.IsBuilt()) FontCache::Store(cacheFile, key, atlas_, pictures_);
}

UiFonts::UiFonts(const std::string& folder, std::vector<UiPicture> pictures) {
    atlas_.TexGlyphPadding = kGlyphPadding;
    regular_ = Load(folder + kRegularFile);
    bold_ = Load(folder + kBoldFile);
    if (!regular_ || !bold_) {
        // Drops a font that did load, so that regular and bold text do not come from different
        // typefaces.
        atlas_.Clear();
        ImFontConfig config;
        config.SizePixels = kBakeSize;
        regular_ = bold_ = atlas_.AddFontDefault(&config);
        fallback_ = true;
    }
    // Pictures share the font texture: their room is reserved before Build packs it, and their
    // pixels are filled in afterwards, when the texture exists.
    pictures_.Reserve(atlas_, std::move(pictures));
    if (!atlas_.Build()) {
        Log::Error("UI font atlas could not be built");
        return;
    }
    pictures_.Fill(atlas_);
}

ImFont* UiFonts::Load(const std::string& path) {
    std::error_code ec;
    // Checked first so a missing file gives a clear message and a null font; the error_code form
    // keeps the check from throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("UI font missing: " + path +
                   " (install fonts-dejavu-core); using the built-in font");
        return nullptr;
    }
    ImFontConfig config;
    config.OversampleH = kOversampleH;
    config.OversampleV = kOversampleV;
    ImFont* font = atlas_.AddFontFromFileTTF(path.c_str(), kBakeSize, &config, GlyphRanges());
    if (!font) Log::Error("UI font could not be read: " + path);
    return font;
}

const ImFont* UiFonts::font(FontStyle style) const {
    return style == FontStyle::Bold ? bold_ : regular_;
}

Vector2 UiFonts::Measure(std::string_view text, float size, FontStyle style,
                         float wrapWidth) const {
    const ImFont* f = font(style);
    // Empty text measures zero in height as well as width, not one line high.
    if (!f || text.empty()) return {0.f, 0.f};
    // The infinite maximum width means the text is never cut short; only wrapWidth breaks lines.
    // The end pointer is needed because a string_view need not end in a null character.
    const ImVec2 s =
        f->CalcTextSizeA(size, Mathf::Infinity, wrapWidth, text.data(), text.data() + text.size());
    return {s.x, s.y};
}

}  // namespace lintas
