// Texts (see text.h).
#include "platform/ui/text.h"

namespace lintas {

// Draws its string with a style gathered from the public fields at each draw, so edits to them
// need no further call.
TextStyle Text::style() const {
    return {static_cast<float>(fontSize), fontStyle, alignment, wrap, lineSpacing};
}

void Text::Draw(UiPainter& painter, const UiFrame& frame, float alpha) const {
    painter.Text(frame, text_, style(), DrawColor(alpha));
}

}  // namespace lintas
