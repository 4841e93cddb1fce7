// OpenGL implementation of the render device. State rules: meshes draw with depth test and
// back-face culling (clockwise fronts), the sky draws at the far plane without depth writes,
// the UI overlay draws blended and scissored without depth. Every call runs on the thread
// that owns the context.
#include "platform/render/gl_device.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_shaders.h"

namespace lintas {
namespace {

std::string ShaderHeader(const char* defines) {
    std::string header = epoxy_is_desktop_gl()
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return header + defines;
}

uint32_t CompileStage(GLenum stage, const std::string& source, const char* what) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    Log::Error(std::string("Shader ") + what + " did not compile: " + log);
    glDeleteShader(shader);
    return 0;
}

uint32_t LinkProgram(const char* vertex, const char* fragment, const char* defines,
                     const char* what) {
    const uint32_t vs = CompileStage(GL_VERTEX_SHADER, ShaderHeader(defines) + vertex, what);
    const uint32_t fs = CompileStage(GL_FRAGMENT_SHADER, ShaderHeader(defines) + fragment, what);
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error(std::string("Shader ") + what + " did not link: " + log);
    glDeleteProgram(program);
    return 0;
}

void SetVec4(int location, Vector4 v) {
    if (location >= 0) glUniform4f(location, v.x, v.y, v.z, v.w);
}

void SetVec3(int location, float x, float y, float z) {
    if (location >= 0) glUniform3f(location, x, y, z);
}

void SetMatrix(int location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

GLint MinFilter(FilterMode mode) {
    switch (mode) {
        case FilterMode::kPoint: return GL_NEAREST;
        case FilterMode::kBilinear: return GL_LINEAR;
        case FilterMode::kTrilinear: return GL_LINEAR_MIPMAP_LINEAR;
    }
    return GL_LINEAR;
}

void ApplySampling(const Texture& texture, bool mipmapped) {
    const GLint wrap = texture.wrapMode() == WrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint min = mipmapped ? MinFilter(texture.filterMode())
                                : (texture.filterMode() == FilterMode::kPoint ? GL_NEAREST
                                                                              : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    texture.filterMode() == FilterMode::kPoint ? GL_NEAREST : GL_LINEAR);
}

}  // namespace

GlDevice::GlDevice() {
    ok_ = BuildPrograms();
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &emptyVao_);
    // A depth texture is always bound for the shadow sampler, even with shadows off.
    glGenTextures(1, &shadowTexture_);
    glGenFramebuffers(1, &shadowFramebuffer_);
    ResizeShadowMap(1);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    glBindVertexArray(overlayVao_);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

GlDevice::~GlDevice() {
    for (Program& program : programs_) glDeleteProgram(program.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayIbo_);
}

bool GlDevice::BuildPrograms() {
    struct Spec {
        ProgramSlot slot;
        const char *vertex, *fragment, *defines, *name;
    };
    const Spec specs[] = {
        {kLitSlot, glsl::kMeshVertex, glsl::kMeshFragment, "", "Standard"},
        {kUnlitSlot, glsl::kMeshVertex, glsl::kMeshFragment, "#define UNLIT\n", "Unlit"},
        {kSkySlot, glsl::kSkyVertex, glsl::kSkyFragment, "", "Skybox/Procedural"},
        {kPanoramaSlot, glsl::kSkyVertex, glsl::kSkyFragment, "#define PANORAMIC\n",
         "Skybox/Panoramic"},
        {kOverlaySlot, glsl::kOverlayVertex, glsl::kOverlayFragment, "", "Overlay"},
        {kDepthSlot, glsl::kDepthVertex, glsl::kDepthFragment, "", "ShadowDepth"},
    };
    bool all = true;
    for (const Spec& spec : specs) {
        Program& p = programs_[spec.slot];
        p.id = LinkProgram(spec.vertex, spec.fragment, spec.defines, spec.name);
        if (!p.id) {
            all = false;
            continue;
        }
        auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
        p.model = at("u_model");
        p.viewProjection = at("u_viewProjection");
        p.inverseViewProjection = at("u_inverseViewProjection");
        p.projection = at("u_projection");
        p.mainTex = at("u_mainTex");
        p.emissionMap = at("u_emissionMap");
        p.texture = at("u_texture");
        p.color = at("u_color");
        p.mainST = at("u_mainST");
        p.emissionColor = at("u_emissionColor");
        p.emissionST = at("u_emissionST");
        p.gloss = at("u_gloss");
        p.sunDir = at("u_sunDir");
        p.sunColor = at("u_sunColor");
        p.ambient = at("u_ambient");
        p.cameraPos = at("u_cameraPos");
        p.fogColor = at("u_fogColor");
        p.fogParams = at("u_fogParams");
        p.horizonColor = at("u_horizonColor");
        p.groundColor = at("u_groundColor");
        p.exposure = at("u_exposure");
        p.rotation = at("u_rotation");
        p.shadowMap = at("u_shadowMap");
        p.shadowMatrix = at("u_shadowMatrix");
        p.shadowStrength = at("u_shadowStrength");
        p.shadowBias = at("u_shadowBias");
        p.lightCount = at("u_lightCount");
        p.lightPosRange = at("u_lightPosRange");
        p.lightDirSpot = at("u_lightDirSpot");
        p.lightColor = at("u_lightColor");
        glUseProgram(p.id);
        if (p.shadowMap >= 0) glUniform1i(p.shadowMap, 2);
        if (p.mainTex >= 0) glUniform1i(p.mainTex, 0);
        if (p.emissionMap >= 0) glUniform1i(p.emissionMap, 1);
        if (p.texture >= 0) glUniform1i(p.texture, 0);
    }
    glUseProgram(0);
    return all;
}

void GlDevice::SetViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
}

void GlDevice::Clear(bool color, bool depth, Color clearColor) {
    GLbitfield mask = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // The scissor keeps a camera with a partial viewport from clearing the whole target.
    glEnable(GL_SCISSOR_TEST);
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

void GlDevice::SetInvertCulling(bool inverted) { glFrontFace(inverted ? GL_CCW : GL_CW); }

void GlDevice::OnBindTarget(RenderTexture* target, int width, int height) {
    if (target) {
        EnsureRenderTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, target->gpu().names[1]);
        targetWidth_ = target->width();
        targetHeight_ = target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        targetWidth_ = width;
        targetHeight_ = height;
    }
}

void GlDevice::OnBeginCamera(const CameraUniforms& uniforms) {
    camera_ = uniforms;
    viewProjection_ = uniforms.projection * uniforms.view;
    current_ = nullptr;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void GlDevice::UseProgram(Program& program) {
    if (current_ == &program) return;
    glUseProgram(program.id);
    current_ = &program;
    ApplyCameraUniforms(program);
}

void GlDevice::ApplyCameraUniforms(const Program& p) const {
    const CameraUniforms& c = camera_;
    SetMatrix(p.viewProjection, viewProjection_);
    SetMatrix(p.inverseViewProjection, viewProjection_.inverse());
    SetVec3(p.cameraPos, c.cameraPosition.x, c.cameraPosition.y, c.cameraPosition.z);
    SetVec3(p.sunDir, c.sunDirection.x, c.sunDirection.y, c.sunDirection.z);
    const Color sun = c.sunColor * c.sunIntensity;
    SetVec3(p.sunColor, sun.r, sun.g, sun.b);
    SetVec3(p.ambient, c.ambient.r, c.ambient.g, c.ambient.b);
    SetVec4(p.fogColor, {c.fogColor.r, c.fogColor.g, c.fogColor.b, c.fogColor.a});
    SetVec4(p.fogParams, {c.fog ? float(int(c.fogMode)) : 0.f, c.fogDensity, c.fogStart, c.fogEnd});
    SetMatrix(p.shadowMatrix, c.shadowMatrix);
    if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, c.shadows ? 0.85f : 0.f);
    if (p.shadowBias >= 0) glUniform1f(p.shadowBias, c.shadowBias);
    if (p.lightCount < 0) return;
    float posRange[4 * kMaxLocalLights] = {}, dirSpot[4 * kMaxLocalLights] = {};
    float colors[3 * kMaxLocalLights] = {};
    for (int i = 0; i < c.localLightCount; ++i) {
        const LocalLight& l = c.localLights[i];
        const float pr[4] = {l.position.x, l.position.y, l.position.z, l.range};
        const float ds[4] = {l.direction.x, l.direction.y, l.direction.z, l.spotCosine};
        const float rgb[3] = {l.color.r, l.color.g, l.color.b};
        std::copy(pr, pr + 4, posRange + 4 * i);
        std::copy(ds, ds + 4, dirSpot + 4 * i);
        std::copy(rgb, rgb + 3, colors + 3 * i);
    }
    glUniform1i(p.lightCount, c.localLightCount);
    glUniform4fv(p.lightPosRange, kMaxLocalLights, posRange);
    glUniform4fv(p.lightDirSpot, kMaxLocalLights, dirSpot);
    glUniform3fv(p.lightColor, kMaxLocalLights, colors);
}

void GlDevice::ResizeShadowMap(int size) {
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

void GlDevice::BeginShadowPass(int size, const Matrix4x4& lightViewProjection) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    if (size != shadowSize_) ResizeShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Back faces into the map: lit fronts then sit well in front of the stored depth.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.f, 1.f);
    Program& p = programs_[kDepthSlot];
    glUseProgram(p.id);
    SetMatrix(p.viewProjection, lightViewProjection);
    current_ = nullptr;
}

void GlDevice::DrawShadowCaster(const Mesh& mesh, int subMesh, const Matrix4x4& model) {
    if (subMesh < 0 || subMesh >= mesh.subMeshCount()) return;
    OnBindMesh(mesh);
    SetMatrix(programs_[kDepthSlot].model, model);
    const SubMesh& sub = mesh.subMesh(subMesh);
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(sub.indexStart) * sizeof(uint32_t)));
}

void GlDevice::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::SetBlending(bool blended) {
    if (blended) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlDevice::OnBindProgram(const Shader& shader) {
    const bool unlit = shader.program() == ShaderProgram::kUnlit;
    UseProgram(programs_[unlit ? kUnlitSlot : kLitSlot]);
    SetBlending(shader.transparent());
}

void GlDevice::OnBindMaterial(const Material& material) {
    if (!current_) return;
    const MaterialBlock& b = material.block();
    SetVec4(current_->color, b.color);
    SetVec4(current_->mainST, b.mainScaleOffset);
    SetVec4(current_->emissionColor, b.emissionColor);
    SetVec4(current_->emissionST, b.emissionScaleOffset);
    if (current_->gloss >= 0) glUniform1f(current_->gloss, b.glossiness);
    BindTexture(0, b.mainTexture, whiteTexture_);
    BindTexture(1, b.emissionMap, whiteTexture_);
}

void GlDevice::BindTexture(int unit, const Texture* texture, uint32_t fallback) {
    glActiveTexture(GLenum(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, texture ? TextureName(*texture) : fallback);
}

uint32_t GlDevice::TextureName(const Texture& texture) {
    GpuHandles& gpu = texture.gpu();
    if (gpu.kind == GpuKind::kRenderTarget)
        return EnsureRenderTarget(const_cast<RenderTexture&>(static_cast<const RenderTexture&>(texture)));
    if (gpu.names[0] && gpu.uploadedVersion == texture.version()) return gpu.names[0];
    const Image& image = static_cast<const Texture2D&>(texture).image();
    if (!gpu.names[0]) glGenTextures(1, &gpu.names[0]);
    glBindTexture(GL_TEXTURE_2D, gpu.names[0]);
    // Files keep the top row first; GL samples row 0 at v = 0, the bottom of the picture.
    Image flipped = image;
    flipped.FlipVertically();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, flipped.rgba.data());
    const bool mipmapped = texture.filterMode() == FilterMode::kTrilinear;
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    ApplySampling(texture, mipmapped);
    gpu.uploadedVersion = texture.version();
    gpu.width = image.width;
    gpu.height = image.height;
    return gpu.names[0];
}

uint32_t GlDevice::EnsureRenderTarget(RenderTexture& target) {
    GpuHandles& gpu = target.gpu();
    if (gpu.names[0] && gpu.width == target.width() && gpu.height == target.height())
        return gpu.names[0];
    Release(gpu);
    glGenTextures(1, &gpu.names[0]);
    glBindTexture(GL_TEXTURE_2D, gpu.names[0]);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    ApplySampling(target, false);
    glGenRenderbuffers(1, &gpu.names[2]);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.names[2]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width(), target.height());
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &gpu.names[1]);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.names[1]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.names[0], 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.names[2]);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Render target " + target.name() + " is not complete on this GPU");
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    gpu.width = target.width();
    gpu.height = target.height();
    gpu.uploadedVersion = target.version();
    return gpu.names[0];
}

void GlDevice::UploadMesh(const Mesh& mesh) {
    GpuHandles& gpu = mesh.gpu();
    const MeshData& d = mesh.data();
    if (!gpu.names[0]) {
        glGenVertexArrays(1, &gpu.names[0]);
        glGenBuffers(2, &gpu.names[1]);
    }
    glBindVertexArray(gpu.names[0]);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.names[1]);
    const size_t n = d.positions.size();
    const size_t positionBytes = n * sizeof(Vector3);
    const size_t normalBytes = d.normals.size() * sizeof(Vector3);
    const size_t uvBytes = d.uvs.size() * sizeof(Vector2);
    const size_t colourBytes = d.colours.size() * sizeof(VertexColor);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positionBytes + normalBytes + uvBytes + colourBytes),
                 nullptr, GL_STATIC_DRAW);
    size_t offset = 0;
    auto attribute = [&](GLuint index, GLint size, GLenum type, bool normalized, const void* data,
                         size_t bytes) {
        if (bytes == 0) {
            glDisableVertexAttribArray(index);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, 0,
                              reinterpret_cast<void*>(offset));
        offset += bytes;
    };
    attribute(0, 3, GL_FLOAT, false, d.positions.data(), positionBytes);
    attribute(1, 3, GL_FLOAT, false, d.normals.data(), normalBytes);
    attribute(2, 2, GL_FLOAT, false, d.uvs.data(), uvBytes);
    attribute(3, 4, GL_UNSIGNED_BYTE, true, d.colours.data(), colourBytes);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.names[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)),
                 d.indices.data(), GL_STATIC_DRAW);
    gpu.uploadedVersion = mesh.version();
}

void GlDevice::OnBindMesh(const Mesh& mesh) {
    if (mesh.gpu().uploadedVersion != mesh.version() || !mesh.gpu().names[0]) UploadMesh(mesh);
    else glBindVertexArray(mesh.gpu().names[0]);
    // Constant attributes are context state, not array state: set them for absent arrays.
    const MeshData& d = mesh.data();
    if (d.normals.empty()) glVertexAttrib3f(1, 0.f, 1.f, 0.f);
    if (d.uvs.empty()) glVertexAttrib2f(2, 0.f, 0.f);
    if (d.colours.empty()) glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
}

void GlDevice::OnDraw(const Mesh&, const SubMesh& sub, const Matrix4x4& model) {
    if (!current_) return;
    SetMatrix(current_->model, model);
    glDrawElements(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(sub.indexStart) * sizeof(uint32_t)));
}

void GlDevice::DrawSky(const Material& material) {
    const bool panorama = material.shader()->program() == ShaderProgram::kSkyPanoramic;
    Program& p = programs_[panorama ? kPanoramaSlot : kSkySlot];
    if (!p.id) return;
    UseProgram(p);
    const MaterialBlock& b = material.block();
    SetVec4(p.color, b.color);
    SetVec4(p.horizonColor, b.horizonColor);
    SetVec4(p.groundColor, b.groundColor);
    if (p.exposure >= 0) glUniform1f(p.exposure, b.exposure);
    if (p.rotation >= 0) glUniform1f(p.rotation, b.rotation);
    BindTexture(0, b.mainTexture, whiteTexture_);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    current_ = nullptr;  // the next mesh program must set its uniforms again
}

void GlDevice::Blit(RenderTexture& source, RenderTexture* destination, int width, int height) {
    EnsureRenderTarget(source);
    const GLuint drawFramebuffer = destination ? (EnsureRenderTarget(*destination),
                                                  destination->gpu().names[1])
                                               : 0;
    if (destination) {
        width = destination->width();
        height = destination->height();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.gpu().names[1]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    targetWidth_ = width;
    targetHeight_ = height;
}

void GlDevice::DrawOverlay(const ImDrawData& data) {
    Program& p = programs_[kOverlaySlot];
    if (!p.id || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
    glUseProgram(p.id);
    current_ = nullptr;
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    Matrix4x4 ortho = Matrix4x4::identity();
    ortho(0, 0) = 2.f / (r - l);
    ortho(1, 1) = 2.f / (t - b);
    ortho(2, 2) = -1.f;
    ortho(0, 3) = (r + l) / (l - r);
    ortho(1, 3) = (t + b) / (b - t);
    SetMatrix(p.projection, ortho);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glBindVertexArray(overlayVao_);
    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * int(sizeof(ImDrawVert))),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list->IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            const float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            glScissor(int(x0), int(float(targetHeight_) - y1), int(x1 - x0), int(y1 - y0));
            BindTexture(0, static_cast<const Texture*>(cmd.TextureId), whiteTexture_);
            glDrawElementsBaseVertex(
                GL_TRIANGLES, GLsizei(cmd.ElemCount),
                sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                reinterpret_cast<void*>(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                GLint(cmd.VtxOffset));
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

std::optional<Image> GlDevice::ReadPixels(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    image.FlipVertically();
    return image;
}

void GlDevice::Release(GpuHandles& handles) {
    switch (handles.kind) {
        case GpuKind::kTexture:
            glDeleteTextures(1, &handles.names[0]);
            break;
        case GpuKind::kMesh:
            glDeleteVertexArrays(1, &handles.names[0]);
            glDeleteBuffers(2, &handles.names[1]);
            break;
        case GpuKind::kRenderTarget:
            glDeleteTextures(1, &handles.names[0]);
            glDeleteFramebuffers(1, &handles.names[1]);
            glDeleteRenderbuffers(1, &handles.names[2]);
            break;
    }
    handles = GpuHandles{handles.kind};
}

}  // namespace lintas
