// The HUD's pictures for the UI's font atlas: the list the scene generator wrote
// (hud_pictures.json in the content folder) read and each picture decoded, so the UI system
// packs them beside the glyphs at start. A missing list, or a picture that is missing or does
// not decode, is logged and left out; that picture then draws from its own texture (or its
// marked placeholder) as before. Depends on render (image.h), ui (ui_picture_atlas.h).
#pragma once

#include <filesystem>
#include <vector>

#include "platform/ui/ui_picture_atlas.h"

namespace lintas {

[[nodiscard]] std::vector<UiPicture> LoadHudPictures(const std::filesystem::path& content);

}  // namespace lintas
