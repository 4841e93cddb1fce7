// Render components through calls by name, with assets named in scene data and read from
// the asset folder.
#include "platform/render/render_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/assets.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

class RenderTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes(registry);
        RegisterRenderTypes(registry);
        // An ofstream does not create missing folders, so these must exist before any file is
        // written below them, here or in a test.
        std::filesystem::create_directories(dir / "Textures");
        std::filesystem::create_directories(dir / "Meshes");
        Bitmap white;
        white.width = white.height = 2;
        // 2 x 2 pixels of 4 bytes make 16; all at 255 gives opaque white.
        white.rgba.assign(16, 255);
        SaveImageFile(white, (dir / "Textures/livery.png").string());
        // The side of 2 is what the bounds check relies on later: half of it is an extent of 1.
        SaveMeshFile(MakeCube(2.f), (dir / "Meshes/box.lmesh").string());
        Write("Glass.material.json", R"({"shader": "Vehicle/Glass", "program": "Unlit/Transparent",
            "textures": {"_MainTex": "Textures/livery.png"},
            "colors": {"_Color": [1, 0.5, 0, 0.5]}, "floats": {"_Glossiness": 0.8}})");
        // Valid JSON with two colour numbers where four are needed, so it is the colour check that
        // refuses it and not the parser.
        Write("Broken.material.json", R"({"shader": "Standard", "colors": {"_Color": [1, 2]}})");
        Write("minimap.target.json", R"({"width": 256, "height": 128})");
        // Assets are kept by name, and each test uses the same names in a different folder, so
        // nothing loaded earlier may remain.
        Assets::Reset();
        // The first folder does not exist, so every asset found in these tests also proves that
        // the search moves on to the next folder.
        RegisterRenderAssetLoaders({dir / "missing", dir});  // the first folder holding it wins
    }
    // Runs before the fixture's members are destroyed, so the cached assets are let go while the
    // world and the folder still exist.
    void TearDown() override {
        Assets::Reset();
    }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before anything loads it.
    void Write(const char* name, const char* text) { std::ofstream(dir / name) << text; }

    TypeRegistry registry;
    World world;
    testing::TempFolder folder;
    // Initialised from folder, so it must stay declared after it.
    std::filesystem::path dir = folder.path();
};

TEST_F(RenderTypesTest, SceneFieldsNameAssetsThatLoadOnceAndSurviveCloning) {
    GameObject* bus = GameObject::Create("Bus");
    Component* filter = registry.AddComponent(*bus, "MeshFilter");
    Component* renderer = registry.AddComponent(*bus, "MeshRenderer");
    ASSERT_TRUE(filter && renderer);
    // SetField returns an empty string on success and the reason for a refusal otherwise.
    EXPECT_EQ(TypeRegistry::SetField(*filter, "sharedMesh", "Meshes/box.lmesh"), "");
    EXPECT_EQ(TypeRegistry::SetField(*renderer, "sharedMaterials",
                                     nlohmann::json::array({"Glass.material.json"})),
              "");
    auto* meshRenderer = static_cast<MeshRenderer*>(renderer);
    const std::shared_ptr<Material> glass = meshRenderer->sharedMaterial();
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->shader(), Shader::Find("Vehicle/Glass"));
    EXPECT_TRUE(glass->shader()->transparent());
    EXPECT_EQ(glass->GetColor("_Color"), Color(1, 0.5f, 0, 0.5f));
    EXPECT_FLOAT_EQ(glass->GetFloat("_Glossiness"), 0.8f);
    EXPECT_EQ(glass->mainTexture()->width(), 2);
    EXPECT_EQ(Assets::Get<Material>("Glass.material.json"), glass);  // shared, read once
    // A cube of side 2 on an unmoved, unscaled object: half the side on each axis.
    EXPECT_EQ(meshRenderer->bounds().extents, Vector3(1, 1, 1));

    std::string error;
    // The field was set through the plural sharedMaterials, yet the singular one reads back the
    // asset's name, which is what scene data can hold.
    EXPECT_EQ(TypeRegistry::GetField(*renderer, "sharedMaterial", error), "Glass.material.json");

    GameObject* copy = Object::Instantiate(*bus, {10, 0, 0}, Quaternion::identity());
    auto* copied = copy->GetComponent<MeshRenderer>();
    // Pointer equality: the clone refers to the same material and mesh instead of copies of them.
    EXPECT_EQ(copied->sharedMaterial(), glass);
    EXPECT_EQ(copied->mesh(), meshRenderer->mesh());
}

TEST_F(RenderTypesTest, CameraFieldsIncludeTheRenderTarget) {
    GameObject* rig = GameObject::Create("Minimap");
    Component* camera = registry.AddComponent(*rig, "Camera");
    ASSERT_TRUE(camera);
    EXPECT_EQ(TypeRegistry::SetField(*camera, "targetTexture", "minimap.target.json"), "");
    EXPECT_EQ(TypeRegistry::SetField(*camera, "fieldOfView", 40), "");
    // Enum fields take their number; 2 has to arrive as kSolidColor below.
    EXPECT_EQ(TypeRegistry::SetField(*camera, "clearFlags", 2), "");
    auto* cam = static_cast<Camera*>(camera);
    ASSERT_TRUE(cam->targetTexture());
    EXPECT_EQ(cam->targetTexture()->width(), 256);
    // A screen showing the target gets the very texture the camera draws into.
    EXPECT_EQ(Assets::Get<Texture>("minimap.target.json"), cam->targetTexture());
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::kSolidColor);
}

TEST_F(RenderTypesTest, ASceneFileSetsItsLookWhenTheSceneComesIn) {
    Write("Sky.material.json",
          R"({"shader": "Skybox", "textures": {"_MainTex": "Textures/livery.png"}})");
    // Settings left by another test could make the null skybox check below fail.
    RenderSettings::Reset();
    Scene& terrain = world.CreateScene("Terrain2", true);
    GameObject* root = GameObject::Create("Look", &terrain);
    GameObject* sunObject = GameObject::Create("Sun", &terrain);
    registry.AddComponent(*sunObject, "Light");
    Component* look = registry.AddComponent(*root, "SceneRenderSettings");
    Component* sky = registry.AddComponent(*root, "Skybox");
    ASSERT_TRUE(look && sky);
    EXPECT_EQ(TypeRegistry::SetField(*sky, "material", "Sky.material.json"), "");
    EXPECT_EQ(TypeRegistry::SetField(*look, "fog", true), "");
    EXPECT_EQ(TypeRegistry::SetField(*look, "fogMode", 1), "");
    EXPECT_EQ(TypeRegistry::SetField(*look, "fogEndDistance", 450), "");
    // The sun is named by a path, scene name first and then the object, and resolves to the Light
    // on that object.
    EXPECT_EQ(TypeRegistry::SetField(*look, "sun", "Terrain2/Sun"), "");
    EXPECT_EQ(RenderSettings::skybox(), nullptr);  // nothing applies before the scene loads
    // The point at which the components' values reach the global settings; the checks before and
    // after it pin down that order.
    world.IntegrateScene(terrain);
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->shader()->program(), ShaderProgram::kSkyDome);
    EXPECT_TRUE(RenderSettings::fog());
    EXPECT_EQ(RenderSettings::fogMode(), FogMode::kLinear);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance(), 450.f);
    EXPECT_EQ(RenderSettings::sun(), sunObject->GetComponent<Light>());
    // The settings now refer to a light in this test's world, and TearDown resets only Assets, so
    // they are cleared here before the world goes.
    RenderSettings::Reset();
}

TEST_F(RenderTypesTest, TextMeshBuildsCentredGlyphQuadsFromItsFields) {
    GameObject* label = GameObject::Create("Label");
    Component* component = registry.AddComponent(*label, "TextMesh");
    ASSERT_TRUE(component);
    auto* text = static_cast<TextMesh*>(component);
    EXPECT_EQ(TypeRegistry::SetField(*component, "text", "Bandung"), "");
    EXPECT_EQ(TypeRegistry::SetField(*component, "size", 2), "");
    EXPECT_EQ(TypeRegistry::SetField(*component, "material", "Glass.material.json"), "");
    const MeshData& glyphs = text->mesh()->data();
    // 7 letters with 4 corners each give 28 positions.
    EXPECT_EQ(glyphs.positions.size(), 7u * 4u);  // one quad per letter
    const Bounds box = text->mesh()->bounds();
    EXPECT_NEAR(box.center.x, 0.f, 0.2f);
    EXPECT_GT(box.size().x, 5.f);  // seven letters of a 2 m line
    EXPECT_LT(box.size().y, 2.f);

    EXPECT_EQ(TypeRegistry::SetField(*component, "text", "Solo Jaya"), "");
    // Nine characters less one space leave 8 quads, 32 positions. The mesh is asked for again
    // because glyphs was taken for the earlier text.
    EXPECT_EQ(text->mesh()->data().positions.size(), 8u * 4u);  // the space draws nothing

    // The test added only a TextMesh; the renderer and the filter came with it.
    auto* renderer = label->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(label->GetComponent<MeshFilter>()->sharedMesh(), text->mesh());
    const std::shared_ptr<Material> drawn = renderer->sharedMaterial();
    EXPECT_EQ(drawn->shader(), Shader::Find("Vehicle/Glass"));
    // The label draws with a material of its own that keeps the asset's shader but swaps in the
    // atlas. Writing the atlas into the shared asset would change everything else that uses it.
    EXPECT_NE(drawn->mainTexture(), Assets::Get<Texture>("Textures/livery.png"));  // the atlas
    EXPECT_EQ(Assets::Get<Material>("Glass.material.json")->mainTexture(),
              Assets::Get<Texture>("Textures/livery.png"));  // the asset is untouched
}

// The bake runs beside the main thread; a label made meanwhile waits for the one atlas, and
// every letter a place name may carry (Latin-1, the dashes) is in it.
TEST_F(RenderTypesTest, GlyphAtlasBakedInTheBackgroundServesTheFirstLabel) {
    GlyphAtlas::BakeInBackground();
    GameObject* label = GameObject::Create("Label");
    auto* text = label->AddComponent<TextMesh>();
    // The text is UTF-8: the accented letter takes two bytes and the dash three, but each must
    // become one glyph. 4 + 4 + 1 + 1 + 4 visible characters make the 14 quads.
    text->SetText("Kota Baru \xC3\xA9 \xE2\x80\x93 Jaya");  // an e acute and an en dash
    EXPECT_EQ(text->mesh()->data().positions.size(), 14u * 4u);  // the spaces draw nothing
    EXPECT_EQ(label->GetComponent<MeshRenderer>()->sharedMaterial()->mainTexture(),
              GlyphAtlas::Get().texture());

    const GlyphAtlas& atlas = GlyphAtlas::Get();
    EXPECT_GT(atlas.texture()->width(), 1);
    // Both plain letters and the far end of Latin-1 are sampled, then the en and em dashes, which
    // lie well outside that range.
    for (unsigned c : {0x41u, 0x7Au, 0xE9u, 0xFFu, 0x2013u, 0x2014u}) {
        const Glyph* g = atlas.Find(c);
        ASSERT_TRUE(g) << c;
        EXPECT_TRUE(g->visible) << c;
        EXPECT_GT(g->advance, 0.f) << c;
        EXPECT_TRUE(g->u0 >= 0.f && g->u1 <= 1.f && g->v0 >= 0.f && g->v1 <= 1.f && g->u0 < g->u1) << c;
        // Glyph boxes are measured in pixels of the baked line, with 2 pixels of slack above and
        // below.
        EXPECT_TRUE(g->y0 >= -2.f && g->y1 <= GlyphAtlas::kLinePixels + 2.f) << c;  // on the line
    }
    // A space has an entry that is not visible, whereas a character outside the baked set has no
    // entry and Find returns null. Callers must tell the two apart.
    EXPECT_FALSE(atlas.Find(' ')->visible);
    EXPECT_EQ(atlas.Find(0x4E00u), nullptr);
}

// Far labels come from the atlas's smaller levels, whose texels each average 8 x 8 of the
// bake at level 3: what a glyph's quad reads there, one texel of bilinear reach round its box
// included, must hold no coverage of any other glyph.
TEST_F(RenderTypesTest, GlyphAtlasKeepsNeighboursOutOfEachOthersSmallerLevels) {
    const GlyphAtlas& atlas = GlyphAtlas::Get();
    const Bitmap& image = atlas.texture()->image();
    constexpr int kTexel = 8;  // level 3
    int bleeding = 0;
    // Codes in this range without a glyph, or with nothing to draw, are skipped below.
    for (unsigned c = 0x21; c <= 0xFF; ++c) {
        const Glyph* g = atlas.Find(c);
        if (!g || !g->visible) continue;
        // Rounding outwards keeps pixels that the box only partly covers as the glyph's own, so
        // its soft edges are not counted as foreign.
        const int x0 = int(std::floor(g->u0 * float(image.width)));
        const int x1 = int(std::ceil(g->u1 * float(image.width)));
        const int y0 = int(std::floor(g->v0 * float(image.height)));
        const int y1 = int(std::ceil(g->v1 * float(image.height)));
        // Widens a span to whole level 3 texels plus one on each side, cut off at the image's
        // edges. From 20 to 37 in a wide image: 20 / 8 - 1 = 1 gives 8, and 37 / 8 + 2 = 6 gives
        // 48, so pixels 8 to 47 are checked. An end exactly on a texel border takes in one texel
        // more, which only makes the test stricter.
        const auto reach = [](int from, int to, int side) {
            return std::pair{std::max(0, (from / kTexel - 1) * kTexel),
                             std::min(side, (to / kTexel + 2) * kTexel)};
        };
        const auto [rx0, rx1] = reach(x0, x1, image.width);
        const auto [ry0, ry1] = reach(y0, y1, image.height);
        int foreign = 0;
        for (int y = ry0; y < ry1; ++y)
            for (int x = rx0; x < rx1; ++x) {
                const bool own = x >= x0 && x < x1 && y >= y0 && y < y1;
                // Byte 3 of a pixel is alpha, the coverage. Any nonzero value outside the glyph's
                // own box counts, however faint.
                foreign += !own && image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
            }
        // Counts glyphs with a neighbour in reach, not pixels.
        bleeding += foreign > 0;
    }
    EXPECT_EQ(bleeding, 0) << "glyphs whose far look takes in a neighbour";
}

// A billboard turns to the camera that draws it. The menu has no main camera and a first one
// that only clears the screen: turned to that, the map's labels lay squashed and slanted.
TEST_F(RenderTypesTest, BillboardTurnsToTheCameraThatDrawsItsLayer) {
    auto* backdrop = GameObject::Create("Backdrop")->AddComponent<Camera>();
    // A mask of 0 takes in no layer, so this camera cannot draw the label although it was created
    // first.
    backdrop->SetCullingMask(0);
    auto* mapCamera = GameObject::Create("MapCamera")->AddComponent<Camera>();
    // The backdrop camera keeps its unturned rotation, so a label following the wrong camera would
    // be 60 degrees off.
    mapCamera->transform().SetRotation(Quaternion::Euler(60, 0, 0));
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->SetText("Bandung");
    text->SetBillboard(true);
    // The label is turned during the step, so its rotation is read only afterwards.
    world.Step();
    EXPECT_LT(Quaternion::Angle(text->transform().rotation(), mapCamera->transform().rotation()),
              0.01f);

    // A main camera that sees the label leads.
    auto* main = GameObject::Create("Main")->AddComponent<Camera>();
    // The map camera still sees the label, so only the tag can make the label change over to this
    // one.
    main->gameObject().SetTag("MainCamera");
    main->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    world.Step();
    EXPECT_LT(Quaternion::Angle(text->transform().rotation(), main->transform().rotation()), 0.01f);
}

TEST_F(RenderTypesTest, UnknownOrBrokenAssetsAreRefusedWithAReason) {
    GameObject* thing = GameObject::Create("Thing");
    Component* renderer = registry.AddComponent(*thing, "MeshRenderer");
    Component* filter = registry.AddComponent(*thing, "MeshFilter");
    // Must be in place before the assets are loaded, since the detail of a broken file goes to the
    // log.
    LogCapture log;
    // An unknown name is reported with the component, the field and the name asked for.
    EXPECT_EQ(TypeRegistry::SetField(*renderer, "sharedMaterial", "Nothing"),
              "MeshRenderer.sharedMaterial: no asset \"Nothing\"");
    EXPECT_NE(TypeRegistry::SetField(*renderer, "sharedMaterial", "Broken.material.json"), "");
    EXPECT_TRUE(log.Contains("Broken.material.json: colors _Color: expected 4 numbers"));
    EXPECT_NE(TypeRegistry::SetField(*filter, "sharedMesh", "Meshes/none.lmesh"), "");
    // A number is not an asset name and is refused, while null is accepted and means no asset.
    EXPECT_NE(TypeRegistry::SetField(*renderer, "sharedMaterial", 5), "");
    EXPECT_EQ(TypeRegistry::SetField(*renderer, "sharedMaterial", nullptr), "");
    EXPECT_EQ(static_cast<MeshRenderer*>(renderer)->sharedMaterial(), nullptr);
}

// One picture or mesh that does not decode costs only its own look: the scene naming it
// still loads, with a marked texture and an empty mesh standing in.
TEST_F(RenderTypesTest, AFileThatDoesNotDecodeLeavesAPlaceholder) {
    // Starts like a PNG but has no valid signature or picture data after that, so the file is
    // found and then fails to decode.
    Write("Textures/broken.png", "\x89PNG but nothing after");
    Write("Meshes/broken.lmesh", "not a mesh");
    Write("Painted.material.json",
          R"({"shader": "Standard", "textures": {"_MainTex": "Textures/broken.png"}})");
    GameObject* thing = GameObject::Create("Thing");
    Component* renderer = registry.AddComponent(*thing, "MeshRenderer");
    Component* filter = registry.AddComponent(*thing, "MeshFilter");
    LogCapture log;
    // Setting the field succeeds even though the texture behind the material is broken; the
    // problem shows only in the log.
    EXPECT_EQ(TypeRegistry::SetField(*renderer, "sharedMaterial", "Painted.material.json"), "");
    EXPECT_EQ(TypeRegistry::SetField(*filter, "sharedMesh", "Meshes/broken.lmesh"), "");
    EXPECT_TRUE(log.Contains(
        "Textures/broken.png: the picture does not decode; a marked placeholder stands in"));
    EXPECT_TRUE(log.Contains("Meshes/broken.lmesh: the mesh does not load; an empty one stands in"));
    const auto texture = Assets::Get<Texture>("Textures/broken.png");
    ASSERT_TRUE(texture);
    // The placeholder is 8 pixels wide, which tells it from the 2 pixel livery.
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(static_cast<MeshFilter*>(filter)->sharedMesh()->data().positions.size(), 0u);
    EXPECT_EQ(Assets::Get<Texture>("Textures/none.png"), nullptr) << "a missing file stays a miss";
}

}  // namespace
}  // namespace lintas
