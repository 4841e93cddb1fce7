// The GL device's per-frame geometry: small meshes the pipeline copied into world space,
// sent through one pair of stream buffers and drawn with the identity as model matrix.
#include <epoxy/gl.h>

#include "platform/core/frame_profile.h"
#include "platform/render/gl_device.h"
#include "platform/render/gl_vertex_attribute.h"

namespace lintas {

void GlDevice::StreamGeometry(const MeshData& d, bool positionsOnly) {
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    const size_t n = d.positions.size();
    const size_t positionBytes = n * sizeof(Vector3);
    const size_t restBytes =
        positionsOnly ? 0 : n * (sizeof(Vector3) + sizeof(Vector2) + sizeof(VertexColor));

    // A fresh store each time: the driver need not wait for last draw's copy.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(positionBytes + restBytes), nullptr, GL_STREAM_DRAW);
    size_t offset = 0;
    const size_t rest = positionsOnly ? 0 : n;  // shadow casters leave the others switched off
    AppendVertexAttribute(0, 3, GL_FLOAT, false, d.positions.data(), positionBytes, offset);
    AppendVertexAttribute(1, 3, GL_FLOAT, false, d.normals.data(), rest * sizeof(Vector3), offset);
    AppendVertexAttribute(2, 2, GL_FLOAT, false, d.uvs.data(), rest * sizeof(Vector2), offset);
    AppendVertexAttribute(3, 4, GL_UNSIGNED_BYTE, true, d.colours.data(),
                          rest * sizeof(VertexColor), offset);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, streamIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint32_t)),
                 d.indices.data(), GL_STREAM_DRAW);
    const Matrix4x4 identity = Matrix4x4::identity();
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(4 + c, identity.m + 4 * c);
}

void GlDevice::OnDrawWorldGeometry(const MeshData& geometry) {
    ProfileScope gl(FramePart::kGlCalls);
    if (!current_) return;
    StreamGeometry(geometry, false);
    glDrawElements(GL_TRIANGLES, GLsizei(geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlDevice::OnDrawShadowGeometry(const MeshData& geometry) {
    ProfileScope gl(FramePart::kGlCalls);
    StreamGeometry(geometry, true);
    glDrawElements(GL_TRIANGLES, GLsizei(geometry.indices.size()), GL_UNSIGNED_INT, nullptr);
}

}  // namespace lintas
