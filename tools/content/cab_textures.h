// Textures of the cab controls: the strobe's emission sprite sheet, the night sky and the HUD
// pictures of the lamp, indicator, wiper, door, screen, parking and gear buttons. Icons are
// white on clear so the HUD tints them; the parking and gear pictures carry their own plate.
// Depends on texture_synth.h.
#pragma once

#include <vector>

#include "content/texture_synth.h"

namespace lintas::content {

Image SynthStrobeSheet(int frameSize);
Image SynthNightSky(int width, int height);
std::vector<NamedImage> SynthCabTextures();

}  // namespace lintas::content
