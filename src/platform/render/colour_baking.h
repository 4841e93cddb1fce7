// ColourBaking: most generated props wear plain lit colours, one material per part (a car body
// in six paints, a walker's shirt, skin and hair). For such a renderer the pipeline draws a
// copy of the mesh with each part's colour baked into its vertex colours, in one submesh, with
// one white material: one draw instead of one per part, and instanced with every other
// renderer of the same mesh and paints. The copies are kept while drawn and made again when a
// paint changes. Internal to the render module. Depends on mesh.h and material.h.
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
        const Material* material;
    };

    // The baked copy for this mesh in these materials, when there are two parts or more and
    // every part's material is a plain lit colour of the same gloss; nullopt otherwise.
    std::optional<Baked> For(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials,
                             uint64_t frame);
    // Lets go of the copies no frame has asked for lately.
    void Trim(uint64_t frame);

private:
    struct Entry {
        uint64_t meshId = 0, meshVersion = 0;
        std::vector<uint64_t> materialIds;
        std::vector<Vector4> colours;
        std::shared_ptr<Mesh> mesh;
        const Material* material = nullptr;
        uint64_t lastUsed = 0;
    };

    const Material* WhiteOfGloss(float gloss);

    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<std::pair<float, std::shared_ptr<Material>>> whites_;
};

}  // namespace lintas
