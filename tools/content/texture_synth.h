// Synthesized textures: road surface with lane markings, ground covers, water, building
// facades, vehicle liveries and the sky. All tile where they repeat and come from fixed
// seeds. Depends on png_writer.h and noise.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/png_writer.h"

namespace lintas::content {

using Rgb = std::array<double, 3>;

inline Rgb Mix(Rgb a, Rgb b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// Road texture across two lanes: u spans the paved width (shoulder lines at the edges,
// a dashed centre line), v runs along the road and tiles every `dashPeriod` texels.
Image SynthAsphalt(int size);
Image SynthGround(const std::string& kind, int size);  // grass, sand, rock, field, gravel
Image SynthWater(int size);
Image SynthFacade(int variant, int size);
Image SynthLivery(Rgb body, Rgb stripe, int size);
Image SynthSky(int width, int height);
Image SynthLampGlow(int size);
Image SynthSteeringWheel(int size);  // the HUD wheel, with alpha

struct NamedImage {
    std::string file;
    Image image;
};

// Every texture but the liveries, with the file names the materials refer to.
std::vector<NamedImage> SynthCommonTextures();

}  // namespace lintas::content
