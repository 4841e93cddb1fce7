// One vertex attribute's data appended to the bound array buffer, for the GL device's meshes
// and its stream of per-frame geometry.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace lintas {

// Writes `bytes` of `data` at `offset` of the bound array buffer, points attribute `index` of
// the bound vertex array at them and moves `offset` past them; with no bytes the attribute is
// switched off.
inline void AppendVertexAttribute(GLuint index, GLint size, GLenum type, bool normalized,
                                  const void* data, size_t bytes, size_t& offset) {
    if (bytes == 0) {
        glDisableVertexAttribArray(index);
        return;
    }
    glBufferSubData(GL_ARRAY_BUFFER, GLintptr(offset), GLsizeiptr(bytes), data);
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, 0,
                          reinterpret_cast<void*>(offset));
    offset += bytes;
}

}  // namespace lintas
