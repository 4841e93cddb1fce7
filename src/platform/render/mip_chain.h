// Mip levels made on the CPU: each level the average of 2 x 2 blocks of the one above.
// Uploading these in place of glGenerateMipmap gives the same levels on every driver, and a
// software driver then has no blit shader to compile at a run's first texture upload (a
// tenth of a second of a start). Depends on image.h.
#pragma once

#include <vector>

#include "platform/render/image.h"

namespace lintas {

// The next smaller level: half of each side, rounded down, never under 1. An odd last row
// or column is averaged in with its neighbour so no pixel of the picture is left out.
[[nodiscard]] Bitmap HalfSize(const Bitmap& image);

// What an upload hands to GL: the picture with its bottom row first (flipped unless
// `bottomUp` says it already is), then, when `mipmapped`, each smaller level down to 1 x 1.
[[nodiscard]] std::vector<Bitmap> UploadLevels(Bitmap image, bool bottomUp, bool mipmapped);

}  // namespace lintas
