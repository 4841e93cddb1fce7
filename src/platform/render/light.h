// Light: the sun (a directional light) and the lamps of vehicles and streets (point and spot
// lights). Depends on core (Component).
#pragma once

#include "platform/core/object.h"

namespace lintas {

enum class LightType { kDirectional, kPoint, kSpot };

class Light final : public Component {
public:
    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;

    LightType lightType() const { return type_; }
    void SetLightType(LightType type) { type_ = type; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = std::max(intensity, 0.f); }
    // Reach of point and spot lights, metres.
    float range() const { return range_; }
    void SetRange(float range) { range_ = std::max(range, 0.01f); }
    // Full cone angle of a spot light, degrees.
    float spotAngle() const { return spotAngle_; }
    void SetSpotAngle(float degrees) { spotAngle_ = Mathf::Clamp(degrees, 1.f, 179.f); }
    // Whether this light casts shadows (the sun only, when the quality level allows).
    bool shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }

    // The scene's sun: RenderSettings' sun when set and live, else the brightest enabled
    // directional light; null when there is none.
    static Light* sun();
    // Enabled lights on active objects.
    static const std::vector<Light*>& allLights();

private:
    LightType type_ = LightType::kDirectional;
    Color color_ = Color::white();
    float intensity_ = 1.f;
    float range_ = 10.f;
    float spotAngle_ = 30.f;
    bool shadows_ = true;
};

}  // namespace lintas
