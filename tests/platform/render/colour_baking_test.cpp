// Which renderers get a baked copy, and that a changed paint is baked again.
#include "platform/render/colour_baking.h"

#include <gtest/gtest.h>

#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace lintas {
namespace {

// Checks when ColourBaking turns a renderer's materials into vertex colours on a merged mesh, and
// when it leaves the renderer alone by returning an empty result. The helpers supply a cube cut
// into two submeshes and Standard materials that differ in colour. Each test hands a mesh and its
// material list to For and looks at the mesh and materials that come back.
std::shared_ptr<Mesh> TwoParts() {
    MeshData data = MakeCube(1.f);
    const auto half = uint32_t(data.indices.size() / 2);
    // Each entry is a start and a count; 36 indices give {0, 18} and {18, 18}. Subtracting for the
    // second count covers the whole buffer.
    data.submeshes = {{0, half}, {half, uint32_t(data.indices.size()) - half}};
    return std::make_shared<Mesh>(std::move(data), "two parts");
}

std::shared_ptr<Material> Paint(Color c) {
    auto m = std::make_shared<Material>(Shader::Find("Standard"));
    m->SetColor(c);
    return m;
}

TEST(ColourBaking, BakesPlainPaintsIntoOneSubmeshAndBakesAgainWhenOneChanges) {
    ColourBaking baking;
    auto mesh = TwoParts();
    std::vector<std::shared_ptr<Material>> paints = {Paint({1, 0, 0, 1}), Paint({0, 0, 1, 1})};
    const auto baked = baking.For(*mesh, paints, 1);
    ASSERT_TRUE(baked);
    EXPECT_EQ(baked->mesh->subMeshCount(), 1);
    EXPECT_EQ(baked->mesh->data().indices.size(), mesh->data().indices.size());
    // The first vertex carries the first paint and the last vertex the second, with 1.0 stored as
    // 255.
    EXPECT_EQ(baked->mesh->data().colours.front(), (VertexColor{255, 0, 0, 255}));
    EXPECT_EQ(baked->mesh->data().colours.back(), (VertexColor{0, 0, 255, 255}));
    EXPECT_EQ(baking.For(*mesh, paints, 2)->mesh, baked->mesh);  // kept while drawn

    // Edits the material in place, so the list holds the same pointers as before; the new colour
    // itself has to trigger the second bake.
    paints[1]->SetColor({0, 1, 0, 1});  // a lamp lit, say
    const auto again = baking.For(*mesh, paints, 3);
    EXPECT_EQ(again->mesh->data().colours.back(), (VertexColor{0, 255, 0, 255}));
}

// A car body: two paints and a window. The paints become one part, the glass stays its own.
TEST(ColourBaking, PaintsGoTogetherAndOtherPartsFollowWithTheirOwnMaterials) {
    ColourBaking baking;
    MeshData data = MakeCube(1.f);  // 36 indices: three parts of twelve
    data.submeshes = {{0, 12}, {12, 12}, {24, 12}};
    auto mesh = std::make_shared<Mesh>(std::move(data), "body");
    auto glass = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    // The glass sits between the two paints, so parts 0 and 2 must merge although they are not
    // neighbours: 12 + 12 = 24 indices, with the glass following as part 1.
    const std::vector<std::shared_ptr<Material>> set = {Paint({1, 0, 0, 1}), glass, Paint({0, 0, 1, 1})};
    const auto baked = baking.For(*mesh, set, 1);
    ASSERT_TRUE(baked);
    ASSERT_EQ(baked->mesh->subMeshCount(), 2);
    EXPECT_EQ(baked->mesh->subMesh(0).indexCount, 24u);
    EXPECT_EQ(baked->mesh->subMesh(1).indexCount, 12u);
    ASSERT_EQ(baked->materials.size(), 2u);
    EXPECT_EQ(baked->materials[1], glass.get());
    EXPECT_EQ(baked->materials[0]->shader()->program(), ShaderProgram::kLit);
}

TEST(ColourBaking, LeavesTexturedGlassyMixedOrSinglePartRenderersAlone) {
    ColourBaking baking;
    auto mesh = TwoParts();
    auto textured = Paint(Color::white());
    textured->SetMainTexture(std::make_shared<Texture2D>(2, 2));
    auto glass = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    auto glossy = Paint(Color::white());
    glossy->SetFloat("_Glossiness", 0.9f);
    const std::shared_ptr<Material> plain = Paint(Color::white());
    using Set = std::vector<std::shared_ptr<Material>>;
    // The last set has one material for a mesh of two parts, which is refused like the mixed ones.
    for (const Set& set : {Set{plain, textured}, Set{plain, glass}, Set{plain, glossy}, Set{plain}})
        EXPECT_FALSE(baking.For(*mesh, set, 1));
    auto single = std::make_shared<Mesh>(MakeCube(1.f), "one part");
    // Two plain paints are not enough: a mesh with one part has nothing to merge.
    EXPECT_FALSE(baking.For(*single, Set{plain, plain}, 1));
}

}  // namespace
}  // namespace lintas
