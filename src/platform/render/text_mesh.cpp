// Glyph atlas (baked once, on first use) and the text quads.
#include "platform/render/text_mesh.h"

#include <imgui.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_textures.h"

namespace lintas {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kBakePixels = 48.f;

struct GlyphAtlas {
    ImFontAtlas atlas;
    ImFont* font = nullptr;
    std::shared_ptr<Texture2D> texture;

    GlyphAtlas() {
        static const ImWchar ranges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0};
        ImFontConfig config;
        config.OversampleH = 2;
        font = atlas.AddFontFromFileTTF(kFontFile, kBakePixels, &config, ranges);
        if (!font) {
            Log::Warning(std::string("3D text: ") + kFontFile +
                         " is missing; using the built-in font");
            ImFontConfig fallback;
            fallback.SizePixels = kBakePixels;
            font = atlas.AddFontDefault(&fallback);
        }
        texture = UploadFontAtlas(atlas);
        texture->SetFilterMode(FilterMode::kTrilinear);
        texture->SetWrapMode(WrapMode::kClamp);
    }
};

GlyphAtlas& Glyphs() {
    static GlyphAtlas glyphs;
    return glyphs;
}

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
    GlyphAtlas& glyphs = Glyphs();
    const ImFont& font = *glyphs.font;
    const float scale = size / font.FontSize;
    MeshData mesh;
    float pen = 0.f;
    for (size_t i = 0; i < text.size();) {
        const ImFontGlyph* g = font.FindGlyph(ImWchar(NextCodePoint(text, i)));
        if (!g) continue;
        if (g->Visible) {
            const float x0 = pen + g->X0 * scale, x1 = pen + g->X1 * scale;
            const float top = -g->Y0 * scale, bottom = -g->Y1 * scale;
            const auto base = uint32_t(mesh.positions.size());
            mesh.positions.insert(mesh.positions.end(),
                                  {{x0, bottom, 0}, {x0, top, 0}, {x1, top, 0}, {x1, bottom, 0}});
            // Atlas uvs count rows from the top; ours from the bottom.
            mesh.uvs.insert(mesh.uvs.end(), {{g->U0, 1.f - g->V1},
                                             {g->U0, 1.f - g->V0},
                                             {g->U1, 1.f - g->V0},
                                             {g->U1, 1.f - g->V1}});
            for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + k);
        }
        pen += g->AdvanceX * scale;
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
    own->SetMainTexture(Glyphs().texture);
    if (!own->HasProperty("_Cutoff")) own->SetFloat("_Cutoff", 0.5f);
}

void TextMesh::LateUpdate() {
    if (!billboard_) return;
    const Camera* viewer = Camera::main();
    if (!viewer && !Camera::allCameras().empty()) viewer = Camera::allCameras().front();
    if (viewer) transform().SetRotation(viewer->transform().rotation());
}

}  // namespace lintas
