// Shader: the identity a material renders with, compared by pointer ("does this lamp wear the
// strobe shader?"), and which built-in GPU program draws it. Depends on nothing GPU-side.
//
// Built-in shaders: "Standard" (lit: _MainTex, _Color, _EmissionMap, _EmissionMapScaleOffset,
// _EmissionColor, _Glossiness), "Unlit/Texture" (_MainTex, _Color), "Unlit/Transparent" (the
// same, blended), "Skybox/Procedural" (_SkyTint, _HorizonColor, _GroundColor, _Exposure),
// "Skybox/Panoramic" (_MainTex as a latitude-longitude picture, _Tint, _Exposure, _Rotation),
// "Skybox" (a sky dome picture: bottom row at the horizon, top row at the zenith, wrapped
// around; _MainTex, _Color, _Exposure, _Rotation). Short names the content tools use:
// "Unlit" (= Unlit/Texture), "Transparent" (lit and blended: glass, water). Every mesh
// shader takes _Cutoff: fragments less opaque than it are dropped (text, foliage).
// Vehicle and scene assets add their own named shaders on one of these programs, so two
// assets can tell their shaders apart while the GPU runs shared code.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lintas {

enum class ShaderProgram { kLit, kUnlit, kSkyProcedural, kSkyPanoramic, kSkyDome };

class Shader {
public:
    Shader(std::string name, ShaderProgram program, bool transparent);

    const std::string& name() const { return name_; }
    ShaderProgram program() const { return program_; }
    bool transparent() const { return transparent_; }
    bool isSky() const {
        return program_ == ShaderProgram::kSkyProcedural ||
               program_ == ShaderProgram::kSkyPanoramic || program_ == ShaderProgram::kSkyDome;
    }
    // Dense index for sort keys.
    int index() const { return index_; }

    // The shader of that name, built-in or created; nullptr when unknown.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Defines (or returns the existing) named shader drawn by a built-in program.
    static std::shared_ptr<Shader> Create(const std::string& name, ShaderProgram program,
                                          bool transparent = false);

private:
    std::string name_;
    ShaderProgram program_;
    bool transparent_;
    int index_;
};

}  // namespace lintas
