// A generated content mesh as the renderer's mesh, normals made from its faces, so tests can
// draw what the content build writes.
#pragma once

#include <memory>
#include <utility>

#include "content/mesh.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_data.h"

namespace lintas::testing {

inline std::shared_ptr<Mesh> ToEngineMesh(const content::Mesh& mesh, const char* name) {
    MeshData data;
    for (const content::Vertex& v : mesh.vertices) {
        data.positions.emplace_back(v.position[0], v.position[1], v.position[2]);
        data.uvs.emplace_back(v.uv[0], v.uv[1]);
    }
    for (const content::Submesh& s : mesh.submeshes) data.AddSubMesh(s.indices);
    data.RecalculateNormals();
    return std::make_shared<Mesh>(std::move(data), name);
}

}  // namespace lintas::testing
