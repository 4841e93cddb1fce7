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

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/gl_uniforms.h"
#include "platform/render/program_cache.h"

namespace lintas {
namespace {

// Turns render device calls into OpenGL state changes and draws, using programs and shared buffers
// made once in the constructor. A frame binds a target and begins a camera, then binds program,
// material and mesh before each draw that needs them changed. OnBeginCamera only stores the
// camera's values and clears current_; UseProgram sends them when a program is next bound, so
// current_ must be cleared whenever those values change. Materials write to the uniforms of
// current_ and are skipped while it is null. ShaderHeader puts the version line first because GLSL
// allows only comments and white space before it.
std::string ShaderHeader(const char* defines) {
    std::string header = epoxy_is_desktop_gl()
                             ? "#version 330 core\n"
                             : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return header + defines;
}

// Returns a shader name that the caller must delete, or 0 after logging the compiler's message.
// The log buffer holds 2048 bytes, so a longer message is cut short.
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

uint32_t LinkProgram(const std::string& vertex, const std::string& fragment, const char* what) {
    const uint32_t vs = CompileStage(GL_VERTEX_SHADER, vertex, what);
    const uint32_t fs = CompileStage(GL_FRAGMENT_SHADER, fragment, what);
    // Both stages are compiled before this test, so errors in both reach the log in one run.
    // Deleting name 0 does nothing, which lets the same two calls free whichever stage succeeded.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint takes effect at link time, so it has to be set before glLinkProgram for the binary
    // to be retrievable afterwards.
    if (ProgramCache::Supported())
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion here; GL frees them when the
    // program itself goes.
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

}  // namespace

GlDevice::GlDevice() {
    // A failed program leaves ok_ false but does not stop construction, so the objects below exist
    // either way.
    ok_ = BuildPrograms();
    // One white texel stands in for a missing texture: multiplying by it leaves a colour
    // unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and this texture has a single level, so
    // without this line it would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The core profile refuses to draw with no vertex array bound, so the sky, which has no vertex
    // data, binds this empty one.
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceBuffer_);
    // A depth texture is always bound for the shadow sampler, even with shadows off.
    glGenTextures(1, &shadowTexture_);
    glGenFramebuffers(1, &shadowFramebuffer_);
    ResizeShadowMap(1);
    // Unit 2 is the one BuildPrograms gives the shadow sampler. Unit 0 is made active again
    // afterwards so that later texture calls do not replace the shadow map.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glGenBuffers(1, &streamIbo_);
    glGenVertexArrays(1, &overlayVao_);
    glGenBuffers(1, &overlayVbo_);
    glGenBuffers(1, &overlayIbo_);
    // The vertex array records the index buffer and the attribute layout, so it is bound before
    // them and unbound only after the last pointer is set.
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
    // The four colour bytes are normalised, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

// The context must still be current here. Programs that failed to build have id 0, which GL
// ignores on deletion.
GlDevice::~GlDevice() {
    for (Program& program : programs_) glDeleteProgram(program.id);
    glDeleteTextures(1, &whiteTexture_);
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteVertexArrays(1, &overlayVao_);
    glDeleteBuffers(1, &overlayVbo_);
    glDeleteBuffers(1, &overlayIbo_);
    glDeleteVertexArrays(1, &streamVao_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteBuffers(1, &streamIbo_);
}

// From last run's binary when the cache has one for these very sources, else compiled.
uint32_t GlDevice::BuildProgram(const char* vertex, const char* fragment, const char* defines,
                                const char* name) {
    // The defines are part of the text given to the cache, so Standard and Unlit, which share both
    // shader sources, do not match each other's entry. The version line is in it too, which
    // separates desktop GL from ES.
    const std::string vs = ShaderHeader(defines) + vertex;
    const std::string fs = ShaderHeader(defines) + fragment;
    const std::string sources = vs + '\n' + fs;
    if (const uint32_t cached = ProgramCache::Load(name, sources)) {
        ++programsFromCache_;
        return cached;
    }
    const uint32_t program = LinkProgram(vs, fs, name);
    ProgramCache::Store(name, sources, program);
    return program;
}

bool GlDevice::BuildPrograms() {
    struct ProgramSource {
        ProgramSlot slot;
        const char *vertex, *fragment, *defines, *name;
    };
    // Variants share one source and differ by their defines; the dome, for instance, is the
    // panoramic sky with DOME defined as well.
    const ProgramSource sources[] = {
        {kLitSlot, glsl::kMeshVertex, glsl::kMeshFragment, "", "Standard"},
        {kUnlitSlot, glsl::kMeshVertex, glsl::kMeshFragment, "#define UNLIT\n", "Unlit"},
        {kSkySlot, glsl::kSkyVertex, glsl::kSkyFragment, "", "Skybox/Procedural"},
        {kPanoramaSlot, glsl::kSkyVertex, glsl::kSkyFragment, "#define PANORAMIC\n",
         "Skybox/Panoramic"},
        {kDomeSlot, glsl::kSkyVertex, glsl::kSkyFragment, "#define PANORAMIC\n#define DOME\n",
         "Skybox"},
        {kOverlaySlot, glsl::kOverlayVertex, glsl::kOverlayFragment, "", "Overlay"},
        {kDepthSlot, glsl::kDepthVertex, glsl::kDepthFragment, "", "ShadowDepth"},
    };
    bool all = true;
    for (const ProgramSource& source : sources) {
        Program& p = programs_[source.slot];
        p.id = BuildProgram(source.vertex, source.fragment, source.defines, source.name);
        if (!p.id) {
            // The remaining programs are still built, so one run logs every failure. The failed
            // slot keeps id 0 and locations of -1.
            all = false;
            continue;
        }
        // A name the program does not use yields -1. That lets one list of lookups serve all the
        // programs, with later code skipping negative locations or leaving GL to ignore them.
        auto at = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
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
        p.cutoff = at("u_cutoff");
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
        p.shadowDistance = at("u_shadowDistance");
        p.lightCount = at("u_lightCount");
        p.lightPosRange = at("u_lightPosRange");
        p.lightDirSpot = at("u_lightDirSpot");
        p.lightColor = at("u_lightColor");
        // glUniform1i writes to the program in use, so it must be bound first. Sampler units are
        // stored in the program and need setting only once: 0 for the main or overlay texture, 1
        // for emission, 2 for shadows.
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
    ProfileScope gl(FramePart::kGlCalls);
    glViewport(x, y, width, height);
    // The scissor box follows the viewport because Clear is limited by the scissor, not by the
    // viewport.
    glScissor(x, y, width, height);
}

void GlDevice::Clear(bool color, bool depth, Color clearColor) {
    ProfileScope gl(FramePart::kGlCalls);
    GLbitfield mask = 0;
    if (color) {
        glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear obeys the depth mask, and a blended draw leaves it off; without this line the
        // depth buffer would keep its old contents.
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // The scissor keeps a camera with a partial viewport from clearing the whole target.
    glEnable(GL_SCISSOR_TEST);
    if (mask) glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

// Mirroring the picture turns clockwise triangles counter-clockwise on screen, so the front face
// is swapped to match. The setting lasts until the next call, since OnBeginCamera does not reset
// it.
void GlDevice::SetInvertCulling(bool inverted) {
    ProfileScope gl(FramePart::kGlCalls);
    glFrontFace(inverted ? GL_CCW : GL_CW);
}

void GlDevice::OnBindTarget(RenderTexture* target, int width, int height) {
    ProfileScope gl(FramePart::kGlCalls);
    if (target) {
        // The target is prepared before its framebuffer name is read, since the name may not exist
        // until then. A texture target uses its own size and ignores the width and height passed
        // in; they count only for the default framebuffer.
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
    ProfileScope gl(FramePart::kGlCalls);
    camera_ = uniforms;
    viewProjection_ = uniforms.projection * uniforms.view;
    // Forgetting the program makes the next UseProgram send the new camera's values, even if the
    // same program stays in use.
    current_ = nullptr;
    // The last camera may have ended on a blended draw, with blending on and depth writes off, so
    // the opaque state is set again.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void GlDevice::UseProgram(Program& program) {
    // Uniform values stay with their program, so nothing needs sending while the same one remains
    // bound under the same camera.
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
    // The first component carries both the switch and the mode: it is 0 when fog is off, whatever
    // fogMode says.
    SetVec4(p.fogParams, {c.fog ? float(int(c.fogMode)) : 0.f, c.fogDensity, c.fogStart, c.fogEnd});
    SetMatrix(p.shadowMatrix, c.shadowMatrix);
    // Strength 0 turns shadows off through the uniform alone, with no separate program. With
    // shadows on it is 0.85.
    if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, c.shadows ? 0.85f : 0.f);
    if (p.shadowBias >= 0) glUniform1f(p.shadowBias, c.shadowBias);
    if (p.shadowDistance >= 0) glUniform1f(p.shadowDistance, c.shadowDistance);
    if (p.lightCount < 0) return;
    // Lights are packed into flat arrays: light 2 fills elements 8 to 11 of the four-part arrays
    // and 6 to 8 of the colours. Full arrays are sent, with zeros after the last light.
    // localLightCount must not exceed kMaxLocalLights, which sizes these arrays.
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

void GlDevice::SetBlending(bool blended) {
    if (blended) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
        // alpha 0.5 over 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 =
        // 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces do not write depth, so they cannot hide something behind them that is
        // drawn later.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlDevice::OnBindProgram(const Shader& shader) {
    ProfileScope gl(FramePart::kGlCalls);
    const bool unlit = shader.program() == ShaderProgram::kUnlit;
    UseProgram(programs_[unlit ? kUnlitSlot : kLitSlot]);
    SetBlending(shader.transparent());
}

void GlDevice::OnBindMaterial(const Material& material) {
    ProfileScope gl(FramePart::kGlCalls);
    // No program is bound right after a camera begins or the sky is drawn, so OnBindProgram has to
    // come before this call.
    if (!current_) return;
    const MaterialBlock& b = material.block();
    SetVec4(current_->color, b.color);
    SetVec4(current_->mainST, b.mainScaleOffset);
    SetVec4(current_->emissionColor, b.emissionColor);
    SetVec4(current_->emissionST, b.emissionScaleOffset);
    if (current_->gloss >= 0) glUniform1f(current_->gloss, b.glossiness);
    if (current_->cutoff >= 0) glUniform1f(current_->cutoff, b.cutoff);
    BindTexture(0, b.mainTexture, whiteTexture_);
    BindTexture(1, b.emissionMap, whiteTexture_);
}

void GlDevice::OnBindMesh(const Mesh& mesh) {
    ProfileScope gl(FramePart::kGlCalls);
    ClaimGpuHandles(mesh.gpu(), id());
    // The mesh is sent again when its version has moved on since the last upload, or when it has
    // no vertex array yet. The draw that follows relies on this mesh's vertex array being bound.
    if (mesh.gpu().uploadedVersion != mesh.version() || !mesh.gpu().names[0])
        UploadMesh(mesh);
    else
        glBindVertexArray(mesh.gpu().names[0]);
    // Constant attributes are context state, not array state: set them for absent arrays.
    const MeshData& d = mesh.data();
    if (d.normals.empty()) glVertexAttrib3f(1, 0.f, 1.f, 0.f);
    if (d.uvs.empty()) glVertexAttrib2f(2, 0.f, 0.f);
    if (d.colours.empty()) glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
}

void GlDevice::OnDraw(const Mesh&, const SubMesh& sub, std::span<const Matrix4x4> models) {
    ProfileScope gl(FramePart::kGlCalls);
    if (current_) DrawCopies(sub, models);
}

// A lone copy takes its matrix as the constant value of the model attribute (four columns);
// several read theirs per instance from the instance buffer. Mesh arrays never enable the
// model attribute, so it is switched off again after an instanced draw.
void GlDevice::DrawCopies(SubMesh range, std::span<const Matrix4x4> models) {
    constexpr GLuint kModel = 4;
    // With an index buffer bound, GL reads this pointer as a byte offset: indexStart 300 becomes
    // 1200.
    const auto* indices = reinterpret_cast<void*>(size_t(range.indexStart) * sizeof(uint32_t));
    if (models.size() == 1) {
        for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModel + c, models[0].m + 4 * c);
        glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT, indices);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Giving the buffer new storage for each draw lets the driver keep the old contents for draws
    // still in flight instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(models.size_bytes()), models.data(), GL_STREAM_DRAW);
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModel + c);
        // The pointer call captures the buffer bound at that moment, so instanceBuffer_ must be
        // bound first. The four columns start at bytes 0, 16, 32 and 48 of each matrix.
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                              reinterpret_cast<void*>(size_t(c) * 4 * sizeof(float)));
        // A divisor of 1 moves on by one matrix per copy rather than per vertex.
        glVertexAttribDivisor(kModel + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT, indices,
                            GLsizei(models.size()));
    // These settings belong to the mesh's vertex array. Left enabled, they would make a later
    // single draw read the instance buffer instead of its constant matrix.
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribDivisor(kModel + c, 0);
        glDisableVertexAttribArray(kModel + c);
    }
}

void GlDevice::OnDrawSky(const Material& material) {
    ProfileScope gl(FramePart::kGlCalls);
    const ShaderProgram kind = material.shader()->program();
    Program& p = programs_[kind == ShaderProgram::kSkyPanoramic ? kPanoramaSlot
                           : kind == ShaderProgram::kSkyDome    ? kDomeSlot
                                                                : kSkySlot];
    // Leaving before UseProgram keeps the current program and GL state untouched when this sky's
    // program did not build.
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
    // The sky leaves no depth behind, so geometry drawn after it is not tested against it.
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++countedStats().otherDrawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    current_ = nullptr;  // the next mesh program must set its uniforms again
}

void GlDevice::Blit(RenderTexture& source, RenderTexture* destination, int width, int height) {
    ProfileScope gl(FramePart::kGlCalls);
    EnsureRenderTarget(source);
    // The comma expression prepares the destination before reading its framebuffer name; a null
    // destination means the default framebuffer, and only then do the given width and height
    // apply.
    const GLuint drawFramebuffer =
        destination ? (EnsureRenderTarget(*destination), destination->gpu().names[1]) : 0;
    if (destination) {
        width = destination->width();
        height = destination->height();
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source.gpu().names[1]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
    // The whole source is stretched over the whole destination with linear filtering, so differing
    // proportions distort the picture.
    glBlitFramebuffer(0, 0, source.width(), source.height(), 0, 0, width, height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Reading and drawing both end on the destination, so later draws and ReadPixels use it rather
    // than the source.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer);
    targetWidth_ = width;
    targetHeight_ = height;
}

// Blocks until the GPU has completed all commands issued so far.
void GlDevice::Finish() {
    ProfileScope gl(FramePart::kGlCalls);
    glFinish();
}

std::optional<Bitmap> GlDevice::ReadPixels(int x, int y, int width, int height) {
    ProfileScope gl(FramePart::kGlCalls);
    if (width <= 0 || height <= 0) return std::nullopt;
    Bitmap image;
    image.width = width;
    image.height = height;
    // Widening before multiplying keeps large sizes from overflowing int; a 1920 x 1080 image
    // takes 8,294,400 bytes.
    image.rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL returns the bottom row first, so the rows are reversed to put the top row first.
    image.FlipVertically();
    return image;
}

}  // namespace lintas
