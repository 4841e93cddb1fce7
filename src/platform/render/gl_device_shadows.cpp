// The GL device's sun shadow map: a depth texture always bound on unit 2 (so the lit
// program's shadow sampler is valid even with shadows off) and the depth pass that fills it.
#include <epoxy/gl.h>

#include "platform/core/frame_profile.h"
#include "platform/render/gl_device.h"
#include "platform/render/gl_uniforms.h"

namespace lintas {

// Gives the shadow texture new storage and attaches it to its framebuffer, then puts the earlier
// framebuffer back. The texture stays bound on whichever unit was active.
void GlDevice::ResizeShadowMap(int size) {
    shadowSize_ = size;
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a sample return the comparison result, as sampler2DShadow needs: 1 where the tested
    // depth is at most the stored one, which means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has no colour attachment, and desktop GL may call it incomplete unless
    // drawing and reading colour are both off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
}

// Saves the framebuffer and viewport for EndShadowPass, so the two must come in pairs with the
// caster draws between them. A new size remakes the map before it is bound.
void GlDevice::BeginShadowPass(int size, const Matrix4x4& lightViewProjection) {
    ProfileScope gl(FramePart::kGlCalls);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &savedFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, savedViewport_);
    if (size != shadowSize_) ResizeShadowMap(size);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // Clearing obeys the depth mask; with writes off, the last map's depths would stay.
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
    // The depth program is now in use, so material draws have to wait until a program is set
    // again.
    current_ = nullptr;
}

void GlDevice::OnDrawShadowCasters(const Mesh& mesh, SubMesh range,
                                   std::span<const Matrix4x4> models) {
    ProfileScope gl(FramePart::kGlCalls);
    OnBindMesh(mesh);
    DrawCopies(range, models);
}

// Undoes the offset, face culling side, framebuffer and viewport. Depth test and culling stay on
// and blending off. The map is bound to unit 2 again, and unit 0 is left active.
void GlDevice::EndShadowPass() {
    ProfileScope gl(FramePart::kGlCalls);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(savedFramebuffer_));
    glViewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace lintas
