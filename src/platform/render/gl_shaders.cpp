// Built-in shader code. Lighting is one sun (Lambert plus a soft Blinn highlight) and a flat
// ambient term; fog matches the three classic modes so scenes can pick one.
#include "platform/render/gl_shaders.h"

namespace lintas::glsl {

// The matrix a_model takes locations 4 to 7, one for each column, which is why StreamGeometry sets
// four constant attributes from 4 on. Locations 0 to 3 must match the indices given to
// AppendVertexAttribute. The normal goes through the 3 x 3 part alone, so translation does not
// touch it.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in mat4 a_model;  // per instance, or one constant value for a lone draw
uniform mat4 u_viewProjection;
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
    v_worldPos = world.xyz;
    // Uniform scale is assumed; normals are renormalised per fragment.
    v_normal = mat3(a_model) * a_normal;
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * world;
}
)";

// UNLIT leaves out lights, shadows and emission but keeps the cutoff and the fog. Shadows with a
// distance of 50 are full up to 40, half at 45 and gone at 50; points outside the map count as
// lit. A fog factor of 1 means clear: linear fog from 10 to 110 gives 0.5 at 60. A lamp at half
// its range keeps 0.75 squared, about 0.56, and a cone cosine below -1 marks a lamp without a
// cone. The eye distance is declared in both variants, because the lit one needs it early for the
// shadows.
const char* const kMeshFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_mainTex;
uniform sampler2D u_emissionMap;
uniform vec4 u_color;
uniform vec4 u_mainST;
uniform vec4 u_emissionColor;
uniform vec4 u_emissionST;
uniform float u_gloss;
uniform float u_cutoff;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_cameraPos;
uniform vec4 u_fogColor;
uniform vec4 u_fogParams;  // mode (0 off), density, start, end
uniform int u_lightCount;
uniform vec4 u_lightPosRange[4];    // xyz position, w range
uniform vec4 u_lightDirSpot[4];     // xyz cone direction, w cosine of the half angle
uniform vec3 u_lightColor[4];
uniform highp sampler2DShadow u_shadowMap;
uniform mat4 u_shadowMatrix;
uniform float u_shadowStrength;  // 0: no shadow map this frame
uniform float u_shadowBias;
uniform float u_shadowDistance;  // metres; the shadows fade out over the last fifth of it
out vec4 fragColor;

// Four taps of hardware depth comparison, pushed along the normal against acne.
float SunVisibility(vec3 worldPos, vec3 n, float dist) {
    if (u_shadowStrength <= 0.0) return 1.0;
    float fade = clamp((u_shadowDistance - dist) / (0.2 * u_shadowDistance), 0.0, 1.0);
    if (fade <= 0.0) return 1.0;
    vec4 p = u_shadowMatrix * vec4(worldPos + n * 0.02, 1.0);
    vec3 c = p.xyz / p.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(u_shadowMap, 0));
    float lit = 0.0;
    lit += texture(u_shadowMap, vec3(c.xy + vec2(-0.5, -0.5) * texel, c.z - u_shadowBias));
    lit += texture(u_shadowMap, vec3(c.xy + vec2(0.5, -0.5) * texel, c.z - u_shadowBias));
    lit += texture(u_shadowMap, vec3(c.xy + vec2(-0.5, 0.5) * texel, c.z - u_shadowBias));
    lit += texture(u_shadowMap, vec3(c.xy + vec2(0.5, 0.5) * texel, c.z - u_shadowBias));
    return mix(1.0, lit * 0.25, u_shadowStrength * fade);
}

float FogFactor(float dist) {
    int mode = int(u_fogParams.x + 0.5);
    if (mode == 1) return clamp((u_fogParams.w - dist) / max(u_fogParams.w - u_fogParams.z, 1e-4), 0.0, 1.0);
    if (mode == 2) return clamp(exp(-u_fogParams.y * dist), 0.0, 1.0);
    if (mode == 3) { float d = u_fogParams.y * dist; return clamp(exp(-d * d), 0.0, 1.0); }
    return 1.0;
}

void main() {
    vec4 albedo = texture(u_mainTex, v_uv * u_mainST.xy + u_mainST.zw) * u_color * v_color;
    if (albedo.a < u_cutoff) discard;
#ifdef UNLIT
    vec3 rgb = albedo.rgb;
#else
    vec3 n = normalize(v_normal);
    vec3 toLight = -u_sunDir;
    float dist = length(v_worldPos - u_cameraPos);
    float diffuse = max(dot(n, toLight), 0.0) * SunVisibility(v_worldPos, n, dist);
    vec3 toEye = normalize(u_cameraPos - v_worldPos);
    float highlight = pow(max(dot(n, normalize(toLight + toEye)), 0.0), 8.0 + 120.0 * u_gloss);
    vec3 light = u_ambient + u_sunColor * diffuse;
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 toLamp = u_lightPosRange[i].xyz - v_worldPos;
        float dist = length(toLamp);
        vec3 l = toLamp / max(dist, 1e-4);
        float fade = clamp(1.0 - (dist * dist) / (u_lightPosRange[i].w * u_lightPosRange[i].w), 0.0, 1.0);
        float edge = u_lightDirSpot[i].w;  // soft over the outer quarter of the cone
        float cone = edge < -1.0 ? 1.0
            : smoothstep(edge, mix(edge, 1.0, 0.25), dot(-l, u_lightDirSpot[i].xyz));
        light += u_lightColor[i] * max(dot(n, l), 0.0) * fade * fade * cone;
    }
    vec3 rgb = albedo.rgb * light + u_sunColor * highlight * u_gloss * 0.5;
    vec2 emissionUv = v_uv * u_emissionST.xy + u_emissionST.zw;
    rgb += texture(u_emissionMap, emissionUv).rgb * u_emissionColor.rgb;
#endif
#ifdef UNLIT
    float dist = length(v_worldPos - u_cameraPos);
#endif
    float fog = FogFactor(dist);
    fragColor = vec4(mix(u_fogColor.rgb, rgb, fog), albedo.a);
}
)";

// Uses the same locations for position and matrix as kMeshVertex, so the same vertex arrays serve
// both passes. BeginShadowPass sets u_viewProjection to the light's matrix. No other attribute is
// read, which lets StreamGeometry send positions alone for casters.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in mat4 a_model;
uniform mat4 u_viewProjection;
void main() {
    gl_Position = u_viewProjection * a_model * vec4(a_position, 1.0);
}
)";

// Depth is written without any shader output, and the shadow framebuffer has no colour to fill.
// Nothing is discarded, so casters shadow with their whole triangles, whatever the material's
// cutoff.
const char* const kDepthFragment = R"(
void main() {}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 give the points (-1, -1), (3, -1) and (-1, 3),
// whose triangle contains the whole screen. Depth comes out as exactly 1, so a depth test against
// a buffer cleared to 1 must accept equal values.
const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen, drawn at the far plane.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_ndc = corner * 2.0 - 1.0;
    gl_Position = vec4(v_ndc, 1.0, 1.0);
}
)";

// Each pixel is taken back to the far plane, and its direction from the camera picks the colour.
// In a panorama, +x reads u = 0.5 and +z u = 0.75, and a rotation of 90 adds 0.25, so u can pass 1
// and the texture has to repeat. The horizon is at v = 0.5, or at 0 with DOME. At the seam a step
// of -0.998 becomes 0.002 once the whole turn is removed. Without a picture, the upper colour is
// reached at a height of 0.45, about 27 degrees up, and the sun's glow is down to some 3% five
// degrees from its centre.
const char* const kSkyFragment = R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_cameraPos;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform vec4 u_color;
uniform vec4 u_horizonColor;
uniform vec4 u_groundColor;
uniform float u_exposure;
uniform float u_rotation;
uniform sampler2D u_mainTex;
out vec4 fragColor;
const float PI = 3.14159265;
void main() {
    vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_cameraPos);
#ifdef PANORAMIC
    float yaw = atan(dir.z, dir.x) / (2.0 * PI) + 0.5 + u_rotation / 360.0;
#ifdef DOME
    // Horizon to zenith over the picture's height; below the horizon keeps the horizon row.
    float pitch = clamp(asin(clamp(dir.y, -1.0, 1.0)) / (0.5 * PI), 0.0, 1.0);
#else
    float pitch = asin(clamp(dir.y, -1.0, 1.0)) / PI + 0.5;
#endif
    // The yaw wraps from 1 to 0 due west: its screen derivative jumps by a whole turn
    // across that column, which would pick the coarsest mip and draw a thin
    // broken line up the sky. The derivatives are taken modulo a turn instead.
    vec2 yawGrad = vec2(dFdx(yaw), dFdy(yaw));
    yawGrad -= round(yawGrad);
    vec3 rgb = textureGrad(u_mainTex, vec2(yaw, pitch), vec2(yawGrad.x, dFdx(pitch)), vec2(yawGrad.y, dFdy(pitch))).rgb *
               u_color.rgb;
#else
    float up = dir.y;
    vec3 rgb = up >= 0.0 ? mix(u_horizonColor.rgb, u_color.rgb, smoothstep(0.0, 0.45, up))
                         : mix(u_horizonColor.rgb, u_groundColor.rgb, smoothstep(0.0, 0.08, -up));
    float sun = pow(max(dot(dir, -u_sunDir), 0.0), 900.0);
    rgb += u_sunColor * sun;
#endif
    fragColor = vec4(rgb * u_exposure, 1.0);
}
)";

// Here location 1 is the uv and 2 the colour, unlike in the mesh programs, so a mesh's vertex
// array cannot be used with it. Positions arrive in display units, and the matrix from DrawOverlay
// turns them into clip space.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The flip matches the row order TextureName uploads: a UI v of 0 reads v = 1, where the picture's
// top row lies. Images and render targets alike therefore appear upright. The texel is multiplied
// by the vertex colour, alpha included, and the blending in DrawOverlay uses that alpha.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    // UI uvs start at the top row; our textures keep the bottom row first.
    fragColor = v_color * texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
}
)";

}  // namespace lintas::glsl
