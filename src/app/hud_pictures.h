// The HUD's pictures for the UI's font atlas: the list the scene generator wrote
// (hud_pictures.json in the content folder) read and each picture decoded, so the UI system
// packs them beside the glyphs at start. A missing list, or a picture that is missing or does
// not decode, is logged and left out; that picture then draws from its own texture (or its
// marked placeholder) as before. Depends on render (image.h), ui (ui_picture_atlas.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/ui/ui_picture_atlas.h"

namespace lintas {

[[nodiscard]] std::vector<UiPicture> LoadHudPictures(const std::filesystem::path& content);

// `key` with the list and every picture it names folded in (as files: path, size, time of
// change), so a cached atlas is rebuilt when any of them changes. Quiet: LoadHudPictures
// reports what is wrong.
[[nodiscard]] uint64_t HudPicturesKey(const std::filesystem::path& content, uint64_t key);

}  // namespace lintas
