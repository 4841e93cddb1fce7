// RectMask2D: clips everything below its object to its rect, for drawing and for hits, as a
// scroll view's viewport does. The clip is the rect's screen-aligned bounds. Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class RectMask2D final : public Component {};

}  // namespace lintas
