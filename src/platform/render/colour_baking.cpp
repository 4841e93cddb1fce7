// A baked copy gives every part its own copies of the vertices it uses, so a vertex two parts
// share can take both colours.
#include "platform/render/colour_baking.h"

#include <algorithm>

#include "platform/render/shader.h"

namespace lintas {
namespace {

// Merges the plainly coloured parts of a mesh into one submesh by multiplying each material's
// colour into copied vertices. For() decides whether a mesh qualifies, finds its cached copy by a
// hash of mesh and materials, and rebuilds it when anything baked in has changed. Bake() and For()
// must agree on order: the merged submesh first, then the remaining parts in their original order.
// Each call stamps the entry with the frame number, which Trim() uses to drop old copies.
constexpr uint64_t kKeepFrames = 600;  // ten seconds unseen

// Accepts only what a vertex colour can stand in for: no textures, glow, cutout or transparency.
// Gloss must match exactly because all merged parts share one material.
bool PlainColour(const Material* material, float gloss) {
    if (!material) return false;
    const Shader& shader = *material->shader();
    const MaterialBlock& b = material->block();
    return shader.program() == ShaderProgram::kLit && !shader.transparent() &&
           material->renderQueue() == 2000 && !b.mainTexture && !b.emissionMap &&
           b.cutoff <= 0.f && b.color.w >= 1.f && b.emissionColor.x == 0.f &&
           b.emissionColor.y == 0.f && b.emissionColor.z == 0.f && b.glossiness == gloss;
}

// Material order counts, since it decides which part wears what. Two different sets may still
// collide, so For() compares the stored ids as well.
uint64_t KeyOf(const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials) {
    uint64_t key = mesh.id() * 0x9E3779B97F4A7C15ull;
    for (const auto& m : materials) key = (key ^ (m ? m->id() : 0)) * 0x100000001B3ull;
    return key;
}

bool SameColours(const std::vector<Vector4>& a, const std::vector<Vector4>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](Vector4 x, Vector4 y) {
        return x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w;
    });
}

// Adding a half rounds to nearest: 255 at 0.5 gives 128. Colours above 1 saturate at 255 and do
// not wrap.
uint8_t Scaled(uint8_t channel, float by) {
    return uint8_t(std::clamp(float(channel) * by + 0.5f, 0.f, 255.f));
}

// Submesh 0: the plain parts in their colours; then each other part as it was.
MeshData Bake(const MeshData& source, const std::vector<SubMesh>& parts,
              const std::vector<Vector4>& colours) {
    MeshData out;
    std::vector<uint32_t> remap(source.positions.size());
    constexpr uint32_t kNone = ~0u;
    auto copyPart = [&](size_t p, Vector4 c) {
        // Cleared for every part, so sharing survives within a part but not across parts: indices
        // 5, 7, 5 in the first part copied become 0, 1, 0.
        std::fill(remap.begin(), remap.end(), kNone);
        for (uint32_t k = 0; k < parts[p].indexCount; ++k) {
            const uint32_t index = source.indices[parts[p].indexStart + k];
            if (remap[index] == kNone) {
                remap[index] = uint32_t(out.positions.size());
                out.positions.push_back(source.positions[index]);
                if (!source.normals.empty()) out.normals.push_back(source.normals[index]);
                if (!source.uvs.empty()) out.uvs.push_back(source.uvs[index]);
                const VertexColor v = source.colours.empty() ? VertexColor{} : source.colours[index];
                out.colours.push_back({Scaled(v.r, c.x), Scaled(v.g, c.y), Scaled(v.b, c.z), v.a});
            }
            out.indices.push_back(remap[index]);
        }
    };
    for (size_t p = 0; p < parts.size(); ++p)
        if (colours[p].w > 0.f) copyPart(p, colours[p]);
    out.submeshes.push_back({0, uint32_t(out.indices.size())});
    for (size_t p = 0; p < parts.size(); ++p) {
        if (colours[p].w > 0.f) continue;
        const auto start = uint32_t(out.indices.size());
        // Multiplying by white leaves the vertex colours as they were.
        copyPart(p, {1.f, 1.f, 1.f, 1.f});
        out.submeshes.push_back({start, uint32_t(out.indices.size()) - start});
    }
    return out;
}

}  // namespace

std::optional<ColourBaking::Baked> ColourBaking::For(
    const Mesh& mesh, std::span<const std::shared_ptr<Material>> materials, uint64_t frame) {
    const int parts = mesh.subMeshCount();
    if (parts < 2 || int(materials.size()) < parts) return std::nullopt;
    materials = materials.first(size_t(parts));
    std::optional<float> gloss;
    // The first plain material sets the gloss for the whole mesh; plain parts of another gloss
    // keep their own submesh.
    for (const auto& m : materials)
        if (m && !gloss && PlainColour(m.get(), m->block().glossiness)) gloss = m->block().glossiness;
    if (!gloss) return std::nullopt;
    std::vector<Vector4> colours;
    int plain = 0;
    for (const auto& m : materials) {
        const bool isPlain = PlainColour(m.get(), *gloss);
        plain += isPlain;
        // A plain colour has alpha of at least 1, so alpha 0 can mark the other parts. A null
        // material is never plain, so it is not dereferenced here.
        colours.push_back(isPlain ? m->block().color : Vector4{0, 0, 0, 0});
    }
    if (plain < 2) return std::nullopt;

    Entry& entry = entries_[KeyOf(mesh, materials)];
    std::vector<uint64_t> ids;
    for (const auto& m : materials) ids.push_back(m ? m->id() : 0);
    // Ids alone are not enough: a material can change colour, or a mesh its contents, under the
    // same id. A new entry has no mesh and so always gets baked.
    const bool current = entry.mesh && entry.meshId == mesh.id() &&
                         entry.meshVersion == mesh.version() && entry.materialIds == ids &&
                         SameColours(entry.colours, colours);
    if (!current) {
        std::vector<SubMesh> ranges;
        for (int i = 0; i < parts; ++i) ranges.push_back(mesh.subMesh(i));
        entry.mesh = std::make_shared<Mesh>(Bake(mesh.data(), ranges, colours), mesh.name() + " (baked)");
        entry.meshId = mesh.id();
        entry.meshVersion = mesh.version();
        entry.materialIds = std::move(ids);
        entry.colours = colours;
    }
    // Pointers into this frame's materials: the renderer may have been given new ones.
    entry.materials.assign(1, WhiteOfGloss(*gloss));
    // Same order as the submeshes Bake() appended after the first; a null material stays null in
    // its slot.
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i].w <= 0.f) entry.materials.push_back(materials[i].get());
    entry.lastUsed = frame;
    // The result points into the cache entry, so use it before the next For() with the same mesh
    // and materials, or a Trim() that drops the entry.
    return Baked{entry.mesh.get(), entry.materials};
}

void ColourBaking::Trim(uint64_t frame) {
    // Adding on the left avoids unsigned wrap-around in the first 600 frames. A copy last used in
    // frame 100 survives frame 700 and goes in 701.
    std::erase_if(entries_, [frame](const auto& item) {
        return item.second.lastUsed + kKeepFrames < frame;
    });
}

const Material* ColourBaking::WhiteOfGloss(float gloss) {
    // One white material per gloss, kept as long as this object, so meshes of equal gloss share
    // the same pointer.
    for (const auto& [g, material] : whites_)
        if (g == gloss) return material.get();
    auto white = std::make_shared<Material>(Shader::Find("Standard"), "Baked colours");
    white->SetFloat("_Glossiness", gloss);
    whites_.emplace_back(gloss, white);
    return white.get();
}

}  // namespace lintas
