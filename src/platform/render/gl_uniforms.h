// Small uniform setters shared by the GL device's files; a location of -1 (the program has
// no such uniform) is skipped. Internal to the render module. Depends on libepoxy, math.h.
#pragma once

#include <epoxy/gl.h>

#include "platform/core/math.h"

namespace lintas {

inline void SetVec4(int location, Vector4 v) {
    if (location >= 0) glUniform4f(location, v.x, v.y, v.z, v.w);
}

inline void SetVec3(int location, float x, float y, float z) {
    if (location >= 0) glUniform3f(location, x, y, z);
}

inline void SetMatrix(int location, const Matrix4x4& m) {
    if (location >= 0) glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}

}  // namespace lintas
