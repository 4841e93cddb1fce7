// Pictures for HUD buttons that carry no word: drawn with alpha on a clear background so the
// button's own colour shows around them. Depends on png_writer.h.
#pragma once

#include "content/png_writer.h"

namespace lintas::content {

// The teleport button: a white map pin inside a cyan ring, the jump to a point on the road.
Image SynthTeleportIcon(int size);

}  // namespace lintas::content
