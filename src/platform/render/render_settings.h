// RenderSettings: the look of the loaded scenes — sky material, ambient light, fog and which
// light is the sun. QualitySettings: the four quality levels the settings menu chooses from.
// Depends on material.h and core (Ref).
#pragma once

#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/render_device.h"

namespace lintas {

class Light;

class RenderSettings {
public:
    // Cameras that clear to the sky draw this material; null falls back to the camera's
    // background colour.
    static const std::shared_ptr<Material>& skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static Color ambientLight();
    static void SetAmbientLight(Color color);
    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color color);
    static FogMode fogMode();
    static void SetFogMode(FogMode mode);
    static float fogDensity();
    static void SetFogDensity(float density);
    static float fogStartDistance();
    static void SetFogStartDistance(float metres);
    static float fogEndDistance();
    static void SetFogEndDistance(float metres);
    static Light* sun();
    static void SetSun(Light* light);
    // Back to the defaults (no sky, grey ambient, no fog), as a fresh scene starts.
    static void Reset();
};

struct QualityLevel {
    std::string name;
    float resolutionScale;  // fraction of the window's pixels the 3D view renders at
    bool shadows;           // the sun casts shadows
    float shadowDistance;   // metres from the camera that shadows cover
    int shadowMapSize;      // texels per side
    float drawDistance;     // metres beyond which renderers are not drawn
    int localLights;        // point and spot lights that light a camera's view (nearest first)
};

class QualitySettings {
public:
    static constexpr int kLevelCount = 4;
    // 0 "Low", 1 "Medium", 2 "Good", 3 "High"; values out of range are clamped (logged).
    static void SetQualityLevel(int level);
    static int GetQualityLevel();
    static const QualityLevel& current();
    static const QualityLevel& level(int index);
};

// Inverted back-face culling for the next camera draws: a mirror flips its projection, which
// turns every triangle's winding, so it turns this on just before it renders and off after.
class RenderState {
public:
    static bool invertCulling();
    static void SetInvertCulling(bool on);
};

}  // namespace lintas
