// Material: a shader plus named texture, colour, vector and float properties. Renderers share
// material assets; `MeshRenderer::material()` makes the renderer's own copy (an instance) so a
// lamp can animate its emission without touching every other lamp. Depends on shader.h and
// texture.h. Colours and vectors share one namespace, as shaders see both as vec4.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace lintas {

// What the GPU program reads, packed once per change so drawing does no name lookups.
struct MaterialBlock {
    Vector4 color{1, 1, 1, 1};                    // _Color (skies: _SkyTint, or _Tint/_Color)
    Vector4 mainScaleOffset{1, 1, 0, 0};          // _MainTex_ST
    Vector4 emissionColor{0, 0, 0, 1};            // _EmissionColor
    Vector4 emissionScaleOffset{1, 1, 0, 0};      // _EmissionMapScaleOffset
    Vector4 horizonColor{0.8f, 0.85f, 0.9f, 1};   // _HorizonColor
    Vector4 groundColor{0.37f, 0.35f, 0.34f, 1};  // _GroundColor
    float glossiness = 0.2f;                      // _Glossiness
    float exposure = 1.f;                         // _Exposure
    float rotation = 0.f;                         // _Rotation, degrees about the vertical axis
    float cutoff = 0.f;                           // _Cutoff: drop fragments with less alpha
    Texture* mainTexture = nullptr;               // _MainTex
    Texture* emissionMap = nullptr;               // _EmissionMap
};

class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader, std::string name = "");
    // A copy with the same shader and properties but an identity of its own.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // A null shader is refused (logged): a material always has something to draw with.
    void SetShader(std::shared_ptr<Shader> shader);
    uint64_t id() const { return id_; }
    // Opaque draws first (2000), blended ones after (3000 and above), back to front.
    int renderQueue() const;
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    bool HasProperty(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetColor(const std::string& name, Color color);
    Color GetColor(const std::string& name) const;
    void SetVector(const std::string& name, Vector4 value);
    Vector4 GetVector(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureScale(const std::string& name) const;
    Vector2 GetTextureOffset(const std::string& name) const;

    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }

    const MaterialBlock& block() const;

private:
    template <typename T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <typename T>
    static const T* Lookup(const Table<T>& table, const std::string& name);
    template <typename T>
    static void Store(Table<T>& table, const std::string& name, T value);

    std::string name_;
    std::shared_ptr<Shader> shader_;
    uint64_t id_;
    int renderQueue_ = -1;  // -1: from the shader
    Table<std::shared_ptr<Texture>> textures_;
    Table<Vector4> vectors_;
    Table<float> floats_;
    mutable MaterialBlock block_;
    mutable bool blockDirty_ = true;
};

}  // namespace lintas
