// FontCache: the UI's built font atlas (glyphs and the HUD's pictures) kept between runs in
// one file of the profile, so a second start reads its tables and pixels instead of
// rasterising two fonts and decoding the pictures again. The file holds a key made of what
// the atlas was built from (the files' paths, sizes and times of change, the way the fonts are
// baked), so a changed font or picture builds afresh; a damaged file or one for other sources
// is rebuilt with a warning. Any thread. Depends on Dear ImGui, ui_picture_atlas.h and
// core/log.h.
#pragma once

#include <cstdint>
#include <filesystem>

#include <imgui.h>

#include "platform/ui/ui_picture_atlas.h"

namespace lintas {

class FontCache {
public:
    // Keys are folded from this start (FNV-1a).
    static constexpr uint64_t kKeyStart = 1469598103934665603ull;
    [[nodiscard]] static uint64_t Fold(uint64_t key, const void* data, size_t size);
    // Folds in a file's path, size and time of change; false when it is not there.
    [[nodiscard]] static bool FoldFile(uint64_t& key, const std::filesystem::path& file);

    // Fills the empty `atlas` and `pictures` with what `file` keeps for `key`: a built atlas
    // with no fonts' input data. False when there is none to use (a warning says why when a
    // file was there and could not be used); the atlas is left empty then.
    [[nodiscard]] static bool Load(const std::filesystem::path& file, uint64_t key,
                                   ImFontAtlas& atlas, UiPictureAtlas& pictures);
    // Keeps the built `atlas` and where its pictures lie for the next run; a failure to write
    // is only logged.
    static void Store(const std::filesystem::path& file, uint64_t key, ImFontAtlas& atlas,
                      const UiPictureAtlas& pictures);
};

}  // namespace lintas
