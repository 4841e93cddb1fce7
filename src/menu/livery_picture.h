// Livery pictures: a picture file of the player's made into a body texture. The files are
// untrusted: over 32 MiB, over 8192 pixels a side, not a PNG or JPEG, or broken, they are
// refused with a logged line. What is kept is scaled to at most 2048 pixels a side, enough for
// a body and cheap to draw. A picture read once is kept for the run while a material wears it,
// so browsing back to a vehicle does not read its file again unless the file changed.
// Depends on render's image and texture.
#pragma once

#include <memory>
#include <string>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace lintas {

inline constexpr int kLiveryMaxSide = 8192;
inline constexpr int kLiveryTextureSide = 2048;

inline constexpr DecodeOptions kLiveryDecode{kLiveryMaxSide, kLiveryTextureSide};

// The texture of the picture at `path`, or null (logged) when it cannot be one.
[[nodiscard]] std::shared_ptr<Texture2D> LoadLiveryTexture(const std::string& path);

// A texture for a picture already decoded (by the picker's worker, or from a download).
[[nodiscard]] std::shared_ptr<Texture2D> LiveryTextureOf(Bitmap picture, const std::string& path);

}  // namespace lintas
