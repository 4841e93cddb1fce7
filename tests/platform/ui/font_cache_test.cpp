// The UI font cache across "runs" (UiFonts made, or read from the same file, one after
// another): the second run reads the atlas from the file, with its pictures where the bake
// put them, and measures and draws as the bake did; a damaged file, a cut one, one for
// another key and one older than its fonts are each turned down with a warning, and the bake
// that follows is cached afresh.
#include "platform/ui/font_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/ui_fonts.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// What a run sees of its fonts: the atlas's pixels, a glyph's place and text sizes.
struct Seen {
    std::vector<unsigned char> pixels;
    ImVec2 picture;
    ImVec2 white;
    float u0, v0, u1, v1;
    Vector2 regular, bold;

    bool operator==(const Seen& o) const {
        return pixels == o.pixels && picture.x == o.picture.x && picture.y == o.picture.y &&
               white.x == o.white.x && white.y == o.white.y && u0 == o.u0 &&
               v0 == o.v0 && u1 == o.u1 && v1 == o.v1 && regular == o.regular && bold == o.bold;
    }
};

Seen See(UiFonts& fonts) {
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    fonts.atlas().GetTexDataAsRGBA32(&pixels, &width, &height);
    Seen seen;
    seen.pixels.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    const UiAtlasRegion* region = fonts.pictures().Find("hud/arrow.png");
    seen.picture = region ? region->uvMax : ImVec2(-1.f, -1.f);
    seen.white = fonts.atlas().TexUvWhitePixel;
    const ImFontGlyph* glyph = fonts.font(FontStyle::Bold)->FindGlyph(u'Ü');
    seen.u0 = glyph->U0, seen.v0 = glyph->V0, seen.u1 = glyph->U1, seen.v1 = glyph->V1;
    const std::string text = "Rp 250.000 \xe2\x80\x94 Jalan Tol Cipularang \xe2\x80\xa6";
    seen.regular = fonts.Measure(text, 30.f, FontStyle::Normal, 200.f);
    seen.bold = fonts.Measure(text, 30.f, FontStyle::Bold, 0.f);
    return seen;
}

// A 3 x 2 picture for the atlas: red, green and blue on top, their halves below.
std::vector<UiPicture> Pictures() {
    return {{"hud/arrow.png", 3, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                      128, 0, 0, 255, 0, 128, 0, 255, 0, 0, 128, 255}}};
}

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
            const std::filesystem::path font = std::filesystem::path(UiFonts::kDefaultFolder) / name;
            if (!std::filesystem::exists(font)) GTEST_SKIP() << "no " << font;
            std::filesystem::copy_file(font, fonts.path() / name);
        }
    }

    std::string folder() const { return fonts.path().string(); }

    static void Overwrite(const std::filesystem::path& file, std::streamoff at,
                          const std::string& bytes) {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.write(bytes.data(), std::streamsize(bytes.size()));
    }

    testing::TempFolder fonts, profile;
    const std::filesystem::path file = profile.path() / "fonts" / "ui.atlas";
};

TEST_F(FontCacheTest, SecondRunReadsTheBakeAndBadFilesAreTurnedDown) {
    // What a start does: the cached atlas if there is one for the key, else a bake, cached.
    auto start = [&](bool* fromCache) {
        const uint64_t key = UiFonts::BakeKey(folder());
        EXPECT_NE(key, 0u);
        if (auto cached = UiFonts::FromCache(file, key)) {
            *fromCache = true;
            return cached;
        }
        *fromCache = false;
        auto baked = std::make_unique<UiFonts>(folder(), Pictures());
        baked->Store(file, key);
        return baked;
    };
    bool fromCache = true;
    auto first = start(&fromCache);
    ASSERT_FALSE(first->usingFallback());
    ASSERT_FALSE(fromCache);
    ASSERT_TRUE(std::filesystem::exists(file));
    const Seen baked = See(*first);
    ASSERT_GT(baked.picture.x, 0.f);
    {
        LogCapture log;
        auto second = start(&fromCache);
        EXPECT_TRUE(fromCache);
        EXPECT_TRUE(See(*second) == baked);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }

    struct Damage {
        const char* what;
        std::function<void()> apply;
        const char* warning;
    };
    const std::filesystem::path font = fonts.path() / "DejaVuSans.ttf";
    const std::vector<Damage> damages = {
        {"a flipped byte among the pixels",
         [&] { Overwrite(file, std::streamoff(std::filesystem::file_size(file) - 100), "\x5a\xa5"); },
         "are damaged"},
        {"a cut file", [&] { std::filesystem::resize_file(file, 40); }, "are damaged"},
        {"another key (bytes 8 to 15 of the header)", [&] { Overwrite(file, 8, "changed!"); },
         "were made from other fonts"},
        {"a font changed since",
         [&] {
             std::filesystem::last_write_time(
                 font, std::filesystem::last_write_time(font) + std::chrono::hours(1));
         },
         "were made from other fonts"},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply();
        {
            LogCapture log;
            auto rebuilt = start(&fromCache);
            EXPECT_FALSE(fromCache);
            EXPECT_TRUE(See(*rebuilt) == baked);
            EXPECT_TRUE(log.Contains("Cached UI fonts " + file.string() + " " + damage.warning +
                                     "; baking them again"));
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        LogCapture log;
        auto again = start(&fromCache);
        EXPECT_TRUE(fromCache);  // cached afresh
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

TEST_F(FontCacheTest, TheBuiltInFontIsNeverCached) {
    std::filesystem::remove(fonts.path() / "DejaVuSans-Bold.ttf");
    EXPECT_EQ(UiFonts::BakeKey(folder()), 0u);
    UiFonts fallback(folder());
    ASSERT_TRUE(fallback.usingFallback());
    fallback.Store(file, 1234);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace lintas
