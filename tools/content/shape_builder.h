// Smooth shapes for the generated scenery beside the boxes of mesh.h: tapering tubes along a
// bent spine (trunks, minarets), double-sided leaf strips, lumpy ellipsoids (tree crowns,
// domes) and cones (roofs, volcano-shaped things). All wind their fronts outward.
// Depends on mesh.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "content/mesh.h"

namespace lintas::content::shape {

using V3 = std::array<float, 3>;

inline V3 F3(double x, double y, double z) { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
inline V3 Add(V3 a, V3 b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
inline V3 Sub(V3 a, V3 b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline V3 Mul(V3 a, float s) { return {a[0] * s, a[1] * s, a[2] * s}; }

// Rings of `sides` corners round each spine point (horizontal rings), joined into a tube
// with smooth normals; v runs up the tube, repeating `vRepeat` times over its length.
void AddTube(Mesh& mesh, const std::string& material, const std::vector<V3>& spine, const std::vector<float>& radii,
             int sides, float vRepeat);
// A leaf along its rib, `across` its half width (constant); both faces, u across and v
// from the stalk (0) to the tip (1).
void AddLeaf(Mesh& mesh, const std::string& material, const std::vector<V3>& rib, V3 across);
// An ellipsoid of `around` x `up` facets, its surface lightly dented so it looks grown.
void AddBlob(Mesh& mesh, const std::string& material, V3 centre, V3 radii, int around, int up);
// A half ellipsoid standing on `base` (a dome).
void AddDome(Mesh& mesh, const std::string& material, V3 base, float radius, float height, int around, int up);
// A cone or pyramid of `sides` faces standing on `base`.
void AddCone(Mesh& mesh, const std::string& material, V3 base, float radius, float height, int sides);
// Appends `model` turned by `yawDegrees` about y, scaled and moved to `at`.
void AppendPlaced(Mesh& into, const Mesh& model, V3 at, float yawDegrees, float scale);

}  // namespace lintas::content::shape
