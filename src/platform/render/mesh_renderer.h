// MeshFilter holds the mesh an object shows; MeshRenderer draws it with one material per
// submesh. Renderers wear shared material assets until `material()` or `materials()` is
// called, which gives the renderer copies of its own (instances) that it may change freely.
// Depends on core (Component), mesh.h and material.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace lintas {

class MeshFilter final : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // A lighter copy of the mesh (same submeshes, same materials) drawn once the renderer's
    // box is farther than `farDistance` metres from the camera; none when unset.
    const std::shared_ptr<Mesh>& farMesh() const { return farMesh_; }
    void SetFarMesh(std::shared_ptr<Mesh> mesh) { farMesh_ = std::move(mesh); }
    float farDistance() const { return farDistance_; }
    void SetFarDistance(float metres) { farDistance_ = metres; }

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Mesh> farMesh_;
    float farDistance_ = 0.f;
};

class MeshRenderer final : public Component {
public:
    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;

    // The first material; setting it replaces the first slot (adding one when empty).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own copy of its first material, made on first call; null without one.
    std::shared_ptr<Material> material();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& materials();

    // Whether it goes into the sun's shadow map (ground that only receives shadows does not).
    bool castShadows() const { return castShadows_; }
    void SetCastShadows(bool cast) { castShadows_ = cast; }

    // Drawn by at least one camera in the last rendered frame.
    bool isVisible() const;
    // World-space box around the mesh; empty at the object's position without a mesh.
    Bounds bounds() const;
    // The mesh through this object's MeshFilter, or null.
    Mesh* mesh() const;
    // The mesh to draw with the box `distance` metres from the camera: the far copy past
    // its distance, else the mesh.
    Mesh* MeshAt(float distance) const;

    // For the pipeline: marks the renderer seen in render frame `frame`.
    void MarkVisible(uint64_t frame) { visibleFrame_ = frame; }
    int listIndex() const { return listIndex_; }

private:
    friend struct RenderLists;
    std::shared_ptr<Material> MakeOwn(size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
    mutable Ref<MeshFilter> filter_;
    mutable uint64_t boundsStamp_ = ~0ull, boundsMesh_ = 0, boundsMeshVersion_ = 0;
    mutable Bounds bounds_;
    uint64_t visibleFrame_ = 0;
    bool castShadows_ = true;
    int listIndex_ = -1;
};

}  // namespace lintas
