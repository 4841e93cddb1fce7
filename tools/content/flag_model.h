// Meshes of the ambient scenery: the red-over-white flag waving in frames (each a whole mesh,
// swapped in turn by FlagAnimatedMesh, the last frame running on into the first), its pole,
// the spinning coin over a passenger stop and a town hall. Depends on mesh.h.
#pragma once

#include <vector>

#include "content/mesh.h"

namespace lintas::content {

struct FlagSize {
    static constexpr double kFly = 1.8;    // along the wind, metres
    static constexpr double kHoist = 1.2;  // up the pole
};

// `frames` meshes of one wave period. The cloth hangs from the origin (the top of its hoist
// edge) along +x and down; red over white, seen from both sides.
std::vector<Mesh> FlagFrames(int frames);
// A pole `height` metres tall on a small plinth, topped with a gold knob, standing on `foot`
// (the poles of a scene share one mesh).
void AddFlagPole(Mesh& mesh, std::array<float, 3> foot, double height);
// A gold coin standing on its edge, 1.2 m across, centred on the origin; it faces along x.
Mesh CoinMesh();
// A white town hall with a columned porch facing -z and a tiled roof, its floor centred on
// the origin: `width` across, `depth` deep.
Mesh TownHallMesh(double width, double depth);

}  // namespace lintas::content
