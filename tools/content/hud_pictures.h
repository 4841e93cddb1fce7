// Pictures of the HUD's stop buttons: board the passengers (a figure stepping through a
// door), load the cargo (a crate with an arrow onto it), open the ferry's ramp (a ramp
// lowering onto the quay) and send the ferry off (a ferry on the waves). White shapes on a
// round coloured badge with a soft rim, alpha outside. Depends on png_writer.h.
#pragma once

#include <vector>

#include "content/texture_synth.h"

namespace lintas::content {

std::vector<NamedImage> SynthStopButtons(int size);

}  // namespace lintas::content
