// Scene look, quality levels and the culling switch: process-wide, main thread only.
#include "platform/render/render_settings.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/light.h"

namespace lintas {
namespace {

// Holds the process-wide look of the scene, the table of quality levels with the chosen index, and
// the culling flag, and gives static access to all three. The look sits in one object behind
// Look(), which the RenderSettings getters read and the setters write, so a change shows at the
// next read and nobody is notified. The quality index is clamped when it is set, which lets
// current() use it without a check. Nothing here takes a lock.
struct SceneLook {
    std::shared_ptr<Material> skybox;
    Color ambient{0.21f, 0.23f, 0.26f, 1.f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    FogMode fogMode = FogMode::kExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.f;
    float fogEnd = 300.f;
    Ref<Light> sun;
};

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
SceneLook& Look() {
    static SceneLook look;
    return look;
}

// Low and Medium drop shadows and render fewer pixels for slow GPUs; Good is what the menu
// runs at; High reaches further.
const QualityLevel kLevels[QualitySettings::kLevelCount] = {
    {"Low", 0.6f, false, 0.f, 512, 350.f, 1},
    {"Medium", 0.8f, false, 0.f, 1024, 600.f, 2},
    {"Good", 1.f, true, 60.f, 1024, 1000.f, 4},
    {"High", 1.f, true, 120.f, 2048, 2000.f, 4},
};

// An index into kLevels, "Good" at start. It must stay within 0 to 3, because current() reads the
// table with it directly.
int quality_level = 2;
bool invert_culling = false;

}  // namespace

// The reference is to the live slot: after SetSkybox or Reset it shows the new material. Copy the
// pointer to keep the old one alive.
const std::shared_ptr<Material>& RenderSettings::skybox() {
    return Look().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> m) {
    Look().skybox = std::move(m);
}
Color RenderSettings::ambientLight() {
    return Look().ambient;
}
void RenderSettings::SetAmbientLight(Color color) {
    Look().ambient = color;
}
bool RenderSettings::fog() {
    return Look().fog;
}
void RenderSettings::SetFog(bool on) {
    Look().fog = on;
}
Color RenderSettings::fogColor() {
    return Look().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    Look().fogColor = color;
}
FogMode RenderSettings::fogMode() {
    return Look().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    Look().fogMode = mode;
}
float RenderSettings::fogDensity() {
    return Look().fogDensity;
}
void RenderSettings::SetFogDensity(float d) {
    // A negative density becomes 0, while the fog distances are stored as given.
    Look().fogDensity = std::max(d, 0.f);
}
float RenderSettings::fogStartDistance() {
    return Look().fogStart;
}
void RenderSettings::SetFogStartDistance(float m) {
    Look().fogStart = m;
}
float RenderSettings::fogEndDistance() {
    return Look().fogEnd;
}
void RenderSettings::SetFogEndDistance(float m) {
    Look().fogEnd = m;
}
Light* RenderSettings::sun() {
    return Look().sun.get();
}
void RenderSettings::SetSun(Light* light) {
    Look().sun = light;
}
// Assigning a fresh SceneLook also drops this slot's share of the skybox material and clears the
// sun. Quality level and culling are left alone.
void RenderSettings::Reset() {
    Look() = SceneLook{};
}

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= kLevelCount)
        Log::Warning(fmt::format("Quality level {} does not exist; using the nearest", level));
    // For example, 7 becomes 3 (High) and -1 becomes 0 (Low).
    quality_level = Mathf::Clamp(level, 0, kLevelCount - 1);
}

int QualitySettings::GetQualityLevel() {
    return quality_level;
}
const QualityLevel& QualitySettings::current() {
    return kLevels[quality_level];
}
// Clamps as SetQualityLevel does but without a warning, and leaves the chosen level as it is.
const QualityLevel& QualitySettings::level(int index) {
    return kLevels[Mathf::Clamp(index, 0, kLevelCount - 1)];
}

bool RenderState::invertCulling() {
    return invert_culling;
}
void RenderState::SetInvertCulling(bool on) {
    invert_culling = on;
}

}  // namespace lintas
