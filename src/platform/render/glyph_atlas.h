// GlyphAtlas: the glyphs of the 3D text (TextMesh), DejaVu Sans baked once into one texture.
// Baking takes several milliseconds, so a render system starts it on a thread of its own when
// it is made; the first label waits only if it comes before the bake is done. Built on
// stb_truetype alone, which keeps no state between calls, so the bake may run beside the UI.
// Internal to the render module. Depends on texture.h and stb_truetype.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture.h"

namespace lintas {

struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixels from the pen, y down from the line's top
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // in the atlas, v from its top row
    float advance = 0;                     // pixels to the next pen position
    bool visible = false;
};

class GlyphAtlas {
public:
    // Pixel height of a line of the baked glyphs.
    static constexpr float kLinePixels = 48.f;

    // The baked atlas; bakes it now if no thread has yet (any thread may ask).
    [[nodiscard]] static const GlyphAtlas& Get();
    // Starts the bake on a thread of its own, once per process.
    static void BakeInBackground();

    // Null for a character the atlas lacks.
    [[nodiscard]] const Glyph* Find(unsigned codePoint) const;
    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return texture_; }

private:
    GlyphAtlas();

    struct Range {
        unsigned first;
        std::vector<Glyph> glyphs;
    };
    std::vector<Range> ranges_;
    std::shared_ptr<Texture2D> texture_;
};

}  // namespace lintas
