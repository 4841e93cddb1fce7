// Materials: named properties, shader identity, and shared materials versus instances.
#include "platform/render/material.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {
namespace {

// Covers three layers: a material's named properties and the block built from them, shaders looked
// up by name, and a renderer's choice between a shared material and its own copy. Properties set
// by name must read back the same and also appear in block(). Asking a renderer for material()
// puts a private copy in its slot, while sharedMaterial() returns whatever is in the slot at the
// time.
TEST(MaterialProperties, NamedPropertiesReadBackAndFeedTheGpuBlock) {
    Material lamp(Shader::Find("Standard"), "Lamp");
    auto sheet = std::make_shared<Texture2D>(4, 2, "sheet");
    lamp.SetTexture("_EmissionMap", sheet);
    lamp.SetVector("_EmissionMapScaleOffset", {0.25f, 0.5f, 0.75f, 0.f});
    lamp.SetColor("_EmissionColor", Color::yellow());
    lamp.SetColor(Color::red());
    lamp.SetTextureOffset("_MainTex", {0.5f, 0.f});

    EXPECT_EQ(lamp.GetTexture("_EmissionMap"), sheet);
    EXPECT_EQ(lamp.GetColor("_EmissionColor"), Color::yellow());
    EXPECT_EQ(lamp.GetVector("_EmissionMapScaleOffset"), Vector4(0.25f, 0.5f, 0.75f, 0.f));
    EXPECT_TRUE(lamp.HasProperty("_EmissionColor"));
    EXPECT_FALSE(lamp.HasProperty("_BumpMap"));
    // A property that was not set reads as null instead of failing.
    EXPECT_EQ(lamp.GetTexture("_BumpMap"), nullptr);

    const MaterialBlock& block = lamp.block();
    // The block holds a plain pointer; the material's shared pointer is what keeps the texture
    // alive.
    EXPECT_EQ(block.emissionMap, sheet.get());
    EXPECT_EQ(block.emissionScaleOffset, Vector4(0.25f, 0.5f, 0.75f, 0.f));
    EXPECT_EQ(block.color, Vector4(1, 0, 0, 1));
    // Scale sits in x and y, offset in z and w. Setting only the offset leaves the scale at 1, 1.
    EXPECT_EQ(block.mainScaleOffset, Vector4(1, 1, 0.5f, 0));
    // A later change must reach the block too.
    lamp.SetVector("_EmissionMapScaleOffset", {0.25f, 0.5f, 0.f, 0.5f});
    EXPECT_EQ(lamp.block().emissionScaleOffset, Vector4(0.25f, 0.5f, 0.f, 0.5f));
}

TEST(ShaderIdentity, IdentityIsComparableAndNamedShadersShareAProgram) {
    const auto strobe = Shader::Create("Vehicle/StrobeGlass", ShaderProgram::kLit);
    // The name decides identity: a second Create returns the first shader, and its different
    // program argument has no effect.
    EXPECT_EQ(Shader::Create("Vehicle/StrobeGlass", ShaderProgram::kUnlit), strobe);
    EXPECT_EQ(Shader::Find("Vehicle/StrobeGlass"), strobe);
    EXPECT_NE(strobe, Shader::Find("Standard"));
    // Two shaders can differ as objects and still run the same program, so comparing programs does
    // not tell them apart.
    EXPECT_EQ(strobe->program(), Shader::Find("Standard")->program());
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    EXPECT_TRUE(Shader::Find("Skybox/Procedural")->isSky());
    EXPECT_GE(Material(Shader::Find("Unlit/Transparent")).renderQueue(), 3000);
}

TEST(MaterialProperties, RefusesAnEmptyShader) {
    Material m(Shader::Find("Unlit/Texture"));
    m.SetShader(nullptr);
    // A null shader is ignored and the material keeps the one it had.
    EXPECT_EQ(m.shader(), Shader::Find("Unlit/Texture"));
}

// Two renderers that start with no material, so a test can give both the same one and see whether
// a change to one reaches the other. The world is declared first because the objects are created
// after it.
class RendererMaterials : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<Material> glass = std::make_shared<Material>(Shader::Find("Standard"), "Glass");
    std::shared_ptr<Material> red = std::make_shared<Material>(Shader::Find("Standard"), "Red");
    MeshRenderer* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    MeshRenderer* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
};

TEST_F(RendererMaterials, OwnInstanceIsMadeOnceAndLeavesTheSharedAssetAlone) {
    a->SetSharedMaterial(glass);
    b->SetSharedMaterial(glass);
    const std::shared_ptr<Material> own = a->material();
    EXPECT_NE(own, glass);
    EXPECT_EQ(a->material(), own);  // no second copy
    // The copy has replaced the shared material in this renderer's slot, so both getters now
    // agree.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(own->name(), "Glass (Instance)");
    own->SetColor("_EmissionColor", Color::green());
    // The emission colour was set on the copy only; the original still reads the default, zero in
    // all four channels.
    EXPECT_EQ(glass->GetColor("_EmissionColor"), Color(0, 0, 0, 0));
    EXPECT_EQ(b->sharedMaterial(), glass);
}

TEST_F(RendererMaterials, SwappingTheMaterialGivesAFreshInstanceOfTheNewOne) {
    a->SetSharedMaterial(glass);
    const std::shared_ptr<Material> first = a->material();
    // Setting a shared material drops the earlier private copy, so the next material() call copies
    // red.
    a->SetSharedMaterial(red);
    EXPECT_EQ(a->sharedMaterial(), red);
    const std::shared_ptr<Material> second = a->material();
    EXPECT_NE(second, first);
    EXPECT_NE(second, red);
    EXPECT_EQ(second->shader(), red->shader());
}

TEST_F(RendererMaterials, MaterialsArrayCopiesEverySlot) {
    a->SetSharedMaterials({glass, red});
    const auto& own = a->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], glass);
    EXPECT_NE(own[1], red);
    EXPECT_EQ(b->material(), nullptr);  // nothing to copy
}

}  // namespace
}  // namespace lintas
