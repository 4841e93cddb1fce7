// TextMesh: a line of text standing in the world (place names over the road and the map),
// built as glyph quads cut from the glyph atlas (DejaVu Sans) and drawn through the MeshFilter
// and MeshRenderer it keeps on its object. Centred on the object; with `billboard` it turns to
// face the main camera after every frame's updates. Depends on core, mesh_renderer.h and
// glyph_atlas.h.
#pragma once

#include <memory>
#include <string>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace lintas {

class Camera;

class TextMesh final : public Component {
public:
    void Awake() override;
    void LateUpdate() override;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Height of a line of text, metres.
    float size() const { return size_; }
    void SetSize(float metres);
    bool billboard() const { return billboard_; }
    void SetBillboard(bool on) { billboard_ = on; }
    // Tints the glyphs (its colour); the glyph atlas becomes its main texture on the renderer's
    // own copy. Unset draws plain white text.
    const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }

private:
    void Rebuild();
    void ApplyMaterial();
    const Camera* Viewer() const;

    std::string text_;
    float size_ = 1.f;
    bool billboard_ = false;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>(MeshData{}, "Text");
};

}  // namespace lintas
