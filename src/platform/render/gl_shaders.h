// GLSL sources of the built-in programs, written in the GLSL ES 3.00 subset; the device puts a
// desktop "#version 330 core" or a "#version 300 es" header in front. Depends on nothing.
#pragma once

namespace lintas::glsl {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // lit unless UNLIT is defined
extern const char* const kDepthVertex;   // shadow casters: position only
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;  // procedural unless PANORAMIC is defined
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace lintas::glsl
