// ColourBaking: most generated props wear plain lit colours, one material per part (a car body
// in paints with glass and lamps, a walker's shirt, skin and hair). For such a renderer the
// pipeline draws a copy of the mesh whose first submesh holds every plain part, each part's
// colour baked into its vertex colours, drawn with one white material; the other parts (glass,
// lamps, textures) follow as submeshes of their own with their own materials. One draw for all
// the paints, instanced with every other renderer of the same mesh and materials. Copies are
// kept while drawn and made again when a material changes. Internal to the render module.
// Depends on mesh.h and material.h.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace lintas {

class ColourBaking {
public:
    struct Baked {
        const Mesh* mesh;
        std::span<const Material* const> materials;  // one a submesh of `mesh`
    };

    // The baked copy for this mesh in these materials, when two parts or more wear plain lit
    // colours of the same gloss; nullopt otherwise.
    std::optional<Baked> For(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials,
                             uint64_t frame);
    // Lets go of the copies no frame has asked for lately.
    void Trim(uint64_t frame);

private:
    struct Entry {
        uint64_t meshId = 0, meshVersion = 0;
        std::vector<uint64_t> materialIds;
        std::vector<Vector4> colours;  // of the plain parts; alpha 0 marks the others
        std::shared_ptr<Mesh> mesh;
        std::vector<const Material*> materials;
        uint64_t lastUsed = 0;
    };

    const Material* WhiteOfGloss(float gloss);

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<std::pair<float, std::shared_ptr<Material>>> whites_;
};

}  // namespace lintas
