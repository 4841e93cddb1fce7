// The GL device's UI pass: ImGui draw lists drawn blended and scissored over the frame, with
// lintas::Texture pointers as texture ids.
#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/core/frame_profile.h"
#include "platform/render/gl_device.h"
#include "platform/render/gl_uniforms.h"

namespace lintas {

// Projection and blend state are set once, then the draw lists go out in order, each replacing the
// last one's vertices and indices in the same buffers. The state on return is fixed, not restored:
// depth test and culling on, blending and scissor off. An early return changes no GL state.
void GlDevice::DrawOverlay(const ImDrawData& data) {
    ProfileScope gl(FramePart::kGlCalls);
    Program& p = programs_[kOverlaySlot];
    if (!p.id || data.DisplaySize.x <= 0 || data.DisplaySize.y <= 0) return;
    glUseProgram(p.id);
    // This program replaced the one a material had set; while the pointer is null,
    // OnDrawWorldGeometry draws nothing.
    current_ = nullptr;
    const float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    const float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    Matrix4x4 ortho = Matrix4x4::identity();
    // Maps x from l..r to -1..1 and y from t..b to 1..-1, since UI y grows downwards. For an 800 x
    // 600 display at 0, 0 the y scale is -1/300 and the y shift is 1, so y = 0 lands on 1 and y =
    // 600 on -1.
    ortho(0, 0) = 2.f / (r - l);
    ortho(1, 1) = 2.f / (t - b);
    ortho(2, 2) = -1.f;
    ortho(0, 3) = (r + l) / (l - r);
    ortho(1, 3) = (t + b) / (b - t);
    SetMatrix(p.projection, ortho);
    glViewport(0, 0, targetWidth_, targetHeight_);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target gathers coverage: alpha 0.5 over an opaque pixel
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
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
        // The index buffer binding belongs to the vertex array, so this fills the one overlayVao_
        // carries.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(list->IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a function, so it must not be called.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState)
                    cmd.UserCallback(list, &cmd);
                continue;
            }
            if (cmd.ElemCount == 0) continue;  // a list may close on an empty command
            const float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            const float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            // A negative width or height would be a GL error and leave the previous command's
            // scissor in force.
            if (x1 <= x0 || y1 <= y0) continue;
            // GL counts scissor rows from the bottom. In a target 600 high, a clip from y = 100 to
            // 150 starts at row 450 and is 50 high.
            glScissor(int(x0), int(float(targetHeight_) - y1), int(x1 - x0), int(y1 - y0));
            BindTexture(0, static_cast<const Texture*>(cmd.TextureId), whiteTexture_);
            // Plain indexed draws: GLES 3.0 has no base vertex, and without the backend flag
            // for vertex offsets ImGui keeps every list's offset at 0.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(size_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            ++countedStats().uiDrawCalls;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace lintas
