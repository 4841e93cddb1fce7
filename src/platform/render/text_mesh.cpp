// The text quads, cut from the glyph atlas.
#include "platform/render/text_mesh.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {
namespace {

// Next code point of UTF-8 text; malformed bytes read as '?'.
unsigned NextCodePoint(const std::string& text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i++);
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + size_t(extra) > text.size()) return '?';
    unsigned code = lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        if ((byte(i) & 0xC0) != 0x80) return '?';
        code = (code << 6) | (byte(i++) & 0x3F);
    }
    return code;
}

// Quads facing -z (towards a camera looking down +z), clockwise from the front, centred.
MeshData BuildText(const std::string& text, float size) {
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    const float scale = size / GlyphAtlas::kLinePixels;
    MeshData mesh;
    float pen = 0.f;
    for (size_t i = 0; i < text.size();) {
        const Glyph* g = atlas.Find(NextCodePoint(text, i));
        if (!g) continue;
        if (g->visible) {
            const float x0 = pen + g->x0 * scale, x1 = pen + g->x1 * scale;
            const float top = -g->y0 * scale, bottom = -g->y1 * scale;
            const auto base = uint32_t(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(),
                                  {{x0, bottom, 0}, {x0, top, 0}, {x1, top, 0}, {x1, bottom, 0}});
            // Atlas uvs count rows from the top; ours from the bottom.
            mesh.uvs.insert(mesh.uvs.end(), {{g->u0, 1.f - g->v1},
                                             {g->u0, 1.f - g->v0},
                                             {g->u1, 1.f - g->v0},
                                             {g->u1, 1.f - g->v1}});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
        }
        pen += g->advance * scale;
    }
    const Vector3 centre(pen * 0.5f, -size * 0.5f, 0.f);
    for (Vector3& p : mesh.positions) p -= centre;
    mesh.normals.assign(mesh.positions.size(), Vector3::back());
    return mesh;
}

}  // namespace

void TextMesh::Awake() {
    MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    filter->SetSharedMesh(mesh_);
    if (!GetComponent<MeshRenderer>()) gameObject().AddComponent<MeshRenderer>();
    ApplyMaterial();
    Rebuild();
}

void TextMesh::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Rebuild();
}

void TextMesh::SetSize(float metres) {
    size_ = metres > 0.f ? metres : 0.01f;
    Rebuild();
}

void TextMesh::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ApplyMaterial();
}

void TextMesh::Rebuild() {
    mesh_->SetData(BuildText(text_, size_));
}

void TextMesh::ApplyMaterial() {
    MeshRenderer* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;  // Awake comes back here once the renderer exists
    renderer->SetSharedMaterial(material_ ? material_
                                          : std::make_shared<Material>(Shader::Find("Unlit")));
    const std::shared_ptr<Material> own = renderer->material();
    own->SetMainTexture(GlyphAtlas::Get().texture());
    if (!own->HasProperty("_Cutoff")) own->SetFloat("_Cutoff", 0.5f);
}

// The camera a billboard turns to: the main camera, else the first that draws the label's
// layer. A scene without a main camera often has one that only clears behind the UI (the
// menu's); turned to that, the map's labels would be seen squashed and slanted.
const Camera* TextMesh::Viewer() const {
    const int layerBit = 1 << (gameObject().layer() & 31);
    const auto sees = [layerBit](const Camera* camera) {
        return (camera->cullingMask() & layerBit) != 0;
    };
    if (const Camera* main = Camera::main(); main && sees(main)) return main;
    for (const Camera* camera : Camera::allCameras())
        if (sees(camera)) return camera;
    return nullptr;
}

void TextMesh::LateUpdate() {
    if (!billboard_) return;
    if (const Camera* viewer = Viewer()) transform().SetRotation(viewer->transform().rotation());
}

}  // namespace lintas
