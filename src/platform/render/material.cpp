// Material property tables and their packing into a MaterialBlock.
#include "platform/render/material.h"

#include "platform/core/log.h"

namespace lintas {

// Stores named properties in three small tables and packs those the GPU program reads into one
// block. Setters that affect the block only mark it dirty; block() rebuilds it on the next call,
// so several changes cost one repack. A null shader is replaced by "Standard" here and refused in
// SetShader, as later code uses the shader without a check.
Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : name_(std::move(name)), id_(NextRenderAssetId()) {
    shader_ = shader ? std::move(shader) : Shader::Find("Standard");
}

// Textures are shared with the original, not duplicated. The packed block is not copied: the new
// material starts dirty and builds its own.
Material::Material(const Material& other)
    : name_(other.name_),
      shader_(other.shader_),
      id_(NextRenderAssetId()),
      renderQueue_(other.renderQueue_),
      textures_(other.textures_),
      vectors_(other.vectors_),
      floats_(other.floats_) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) {
        Log::Warning("Material " + name_ + ": refused an empty shader, kept " + shader_->name());
        return;
    }
    shader_ = std::move(shader);
    blockDirty_ = true;
}

int Material::renderQueue() const {
    // Any negative queue means "ask the shader", so setting -1 undoes an override.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_->transparent() ? 3000 : 2000;
}

template <typename T>
const T* Material::Lookup(const Table<T>& table, const std::string& name) {
    // A linear scan. The returned pointer points into the table, so it must not be kept across a
    // Store, which may move the entries.
    for (const auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}

template <typename T>
void Material::Store(Table<T>& table, const std::string& name, T value) {
    // Overwriting an existing entry keeps names unique within a table, which Lookup relies on by
    // stopping at the first match.
    for (auto& [key, stored] : table) {
        if (key == name) {
            stored = std::move(value);
            return;
        }
    }
    table.emplace_back(name, std::move(value));
}

bool Material::HasProperty(const std::string& name) const {
    return Lookup(textures_, name) || Lookup(vectors_, name) || Lookup(floats_, name);
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    // A null texture is stored like any other, so HasProperty then still answers true.
    Store(textures_, name, std::move(texture));
    blockDirty_ = true;
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
    const auto* texture = Lookup(textures_, name);
    return texture ? *texture : nullptr;
}

void Material::SetColor(const std::string& name, Color color) {
    SetVector(name, {color.r, color.g, color.b, color.a});
}

Color Material::GetColor(const std::string& name) const {
    const Vector4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetVector(const std::string& name, Vector4 value) {
    Store(vectors_, name, value);
    blockDirty_ = true;
}

Vector4 Material::GetVector(const std::string& name) const {
    const auto* value = Lookup(vectors_, name);
    // An unset name reads as zero here, while block() keeps the block's default: with no _Color
    // set, GetColor gives (0, 0, 0, 0) but an ordinary material draws white.
    return value ? *value : Vector4::zero();
}

void Material::SetFloat(const std::string& name, float value) {
    Store(floats_, name, value);
    blockDirty_ = true;
}

float Material::GetFloat(const std::string& name) const {
    const auto* value = Lookup(floats_, name);
    return value ? *value : 0.f;
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    // Scale and offset share one vector, scale in x and y, offset in z and w, so the other half is
    // read first and written back. Setting scale (2, 2) on a fresh material stores (2, 2, 0, 0).
    const Vector2 offset = GetTextureOffset(name);
    SetVector(name + "_ST", {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    const Vector2 scale = GetTextureScale(name);
    SetVector(name + "_ST", {scale.x, scale.y, offset.x, offset.y});
}

Vector2 Material::GetTextureScale(const std::string& name) const {
    const auto* st = Lookup(vectors_, name + "_ST");
    return st ? Vector2{st->x, st->y} : Vector2::one();
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
    const auto* st = Lookup(vectors_, name + "_ST");
    return st ? Vector2{st->z, st->w} : Vector2::zero();
}

const MaterialBlock& Material::block() const {
    if (!blockDirty_) return block_;
    MaterialBlock b;
    const bool sky = shader_->isSky();
    // Both helpers leave the target alone when the property is unset, so the default stays.
    auto vec = [this](const char* name, Vector4& out) {
        if (const auto* v = Lookup(vectors_, name)) out = *v;
    };
    auto num = [this](const char* name, float& out) {
        if (const auto* v = Lookup(floats_, name)) out = *v;
    };
    if (shader_->program() == ShaderProgram::kSkyProcedural) {
        b.color = {0.5f, 0.65f, 0.9f, 1};
        vec("_SkyTint", b.color);
    } else if (sky) {
        vec("_Color", b.color);
        // Applied after _Color, so _Tint wins when both are set.
        vec("_Tint", b.color);
    } else {
        vec("_Color", b.color);
    }
    vec("_MainTex_ST", b.mainScaleOffset);
    vec("_EmissionColor", b.emissionColor);
    vec("_EmissionMapScaleOffset", b.emissionScaleOffset);
    vec("_HorizonColor", b.horizonColor);
    vec("_GroundColor", b.groundColor);
    num("_Glossiness", b.glossiness);
    num("_Exposure", b.exposure);
    num("_Rotation", b.rotation);
    num("_Cutoff", b.cutoff);
    // The block holds raw pointers, kept alive by the shared ones in textures_. SetTexture marks
    // the block dirty, so call block() again after a change.
    if (const auto* t = Lookup(textures_, "_MainTex")) b.mainTexture = t->get();
    if (const auto* t = Lookup(textures_, "_EmissionMap")) b.emissionMap = t->get();
    block_ = b;
    blockDirty_ = false;
    return block_;
}

}  // namespace lintas
