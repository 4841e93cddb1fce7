// Outline of a partly filled image: horizontal, vertical and radial (360 degree) fills as a
// polygon in the image's normalised space (0..1 on both axes, y up). The caller maps each
// point to its rect and its texture coordinates, so the same outline serves drawing and tests.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace lintas {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where the fill starts. Horizontal uses Left/Right, vertical Bottom/Top, radial all four
// (the edge whose middle the sweep starts from).
enum class FillOrigin { Bottom, Right, Top, Left };

// Polygon, in order, fan-triangulable from its first point. Empty when nothing is filled.
std::vector<Vector2> FillPolygon(FillMethod method, FillOrigin origin, float amount,
                                 bool clockwise);

// Area of a simple polygon (shoelace), positive whatever the winding.
float PolygonArea(const std::vector<Vector2>& points);

}  // namespace lintas
