// The dashboard gauge's pictures: the rev-counter dial (ticks and numerals 0 to 6 thousand rpm
// from lower left clockwise over the top to lower right, a red band at the top end, wells
// for the gear and speed texts) and its needle, drawn pointing right from the centre so a
// turn about the centre aims it. Both with alpha. Depends on png_writer.h.
#pragma once

#include "content/png_writer.h"

namespace lintas::content {

// Where the dial's scale starts and ends, degrees counter-clockwise from pointing right;
// the gauge's needle angles at zero and full scale.
inline constexpr double kGaugeStartDegrees = 214.0;
inline constexpr double kGaugeEndDegrees = -35.0;
inline constexpr int kGaugeThousands = 6;

Image SynthGaugeDial(int size);
Image SynthGaugeNeedle(int size);

}  // namespace lintas::content
