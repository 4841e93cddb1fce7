// Real frames through OpenGL with no display (SDL's offscreen driver on Mesa's software
// renderer). Colours are compared with a tolerance; where the scene has hard edges only
// pixels well inside a shape are read.
#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/overlay_textures.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/screen_capture.h"
#include "support/rendered_frame.h"
#include "platform/render/text_mesh.h"
#include "support/temp_folder.h"

namespace lintas {
namespace {

// Draws small scenes through the whole pipeline and reads pixels back, with row 0 at the top of
// the picture. Most tests use the fixture, whose camera stands at the origin, looks along +z and
// clears to blue, so blue means that nothing was drawn there. A test adds shapes and lights, calls
// Frame and checks chosen pixels with Near. Render and quality settings are static, so the fixture
// sets them afresh before each test. The final test builds its own world and an offscreen system
// instead of a window.
constexpr int kWidth = 160, kHeight = 120;

// Plain ints, so that differences from the 8-bit pixels can go below zero before abs.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(const Bitmap& image, int x, int y, Rgb expected, int tolerance = 8) {
    // Four bytes a pixel, row by row: in a frame 160 wide, (80, 60) is pixel 9680 and starts at
    // byte 38720.
    const uint8_t* p = image.rgba.data() + (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    if (std::abs(p[0] - expected.r) <= tolerance && std::abs(p[1] - expected.g) <= tolerance &&
        std::abs(p[2] - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    // The int casts matter: a uint8_t would be streamed as a character, not a number.
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
           << int(p[2]) << ", expected " << expected.r << " " << expected.g << " " << expected.b;
}

// Vertex colours mark the cube's -z face (the one facing a camera at the origin) green and
// the rest red, so drawing back faces instead of front faces shows up as red.
std::shared_ptr<Mesh> MarkedCube() {
    MeshData data = MakeCube(1.f);
    // Relies on every face having its own vertices with the face's normal, so the exact comparison
    // picks one face whole.
    for (size_t i = 0; i < data.positions.size(); ++i)
        data.colours.push_back(data.normals[i] == Vector3::back() ? VertexColor{0, 255, 0, 255}
                                                                  : VertexColor{255, 0, 0, 255});
    return std::make_shared<Mesh>(std::move(data), "marked");
}

// Mirrors a camera's picture from left to right, as a car's mirror needs. The flip takes two parts
// that belong together: a projection with x negated, and inverted culling for as long as this
// camera draws.
class MirrorFlip final : public Component, public CameraListener {
public:
    void OnPreCull(Camera& camera) override {
        // Starts from the camera's normal matrices each time. Without the resets the next frame
        // would flip the flipped projection, and two flips cancel out.
        camera.ResetWorldToCameraMatrix();
        camera.ResetProjectionMatrix();
        camera.SetProjectionMatrix(camera.projectionMatrix() * Matrix4x4::Scale({-1, 1, 1}));
    }
    // Negating x turns clockwise triangles anticlockwise on screen, so with normal culling the
    // front faces would vanish and the back faces show.
    void OnPreRender(Camera&) override { RenderState::SetInvertCulling(true); }
    // The flag is static, so it is put back before another camera draws.
    void OnPostRender(Camera&) override { RenderState::SetInvertCulling(false); }
};

// Opens a 160 by 120 window on a fresh world and adds one camera. If no OpenGL context can be
// made, SetUp skips and the test body does not run, so tests may use system and camera without
// checking them.
class OffscreenRender : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::SetQualityLevel(2);
        RenderSettings::Reset();
        system = RenderSystem::CreateWindowed(world, {"test", kWidth, kHeight, false, false});
        if (!system) GTEST_SKIP() << "no OpenGL context (run under SDL_VIDEODRIVER=offscreen)";
        GameObject* eye = GameObject::Create("Eye");
        camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        camera->SetBackgroundColor({0, 0, 1, 1});
    }

    // Puts one shape in the world; without a mesh it gets the fixture's unit cube. A cube placed
    // at z = 3 shows its front face at z = 2.5.
    MeshRenderer* Add(Vector3 position, std::shared_ptr<Material> material,
                      std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = GameObject::Create("Shape");
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh ? mesh : cube);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }

    // Unlit materials ignore lamps and ambient light, so the expected pixel is the plain colour
    // times the texture.
    static std::shared_ptr<Material> Unlit(Color color, const char* shader = "Unlit/Texture") {
        auto m = std::make_shared<Material>(Shader::Find(shader));
        m->SetColor(color);
        return m;
    }

    Bitmap Frame() { return testing::RenderedFrame(world); }

    World world;
    // Declared after world, so it is destroyed first: the system was created on that world.
    std::unique_ptr<RenderSystem> system;
    // Not owned here; it belongs to the Eye object.
    Camera* camera = nullptr;
    std::shared_ptr<Mesh> cube = std::make_shared<Mesh>(MakeCube(1.f), "cube");
};

TEST_F(OffscreenRender, SmallSceneDrawsFrontFacesOverTheBackground) {
    Add({0, 0, 3}, Unlit(Color::white()), MarkedCube());
    const Bitmap frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(Near(frame, 80, 60, {0, 255, 0}));
    EXPECT_TRUE(Near(frame, 2, 2, {0, 0, 255}));
    EXPECT_TRUE(Near(frame, 157, 117, {0, 0, 255}));
}

TEST_F(OffscreenRender, MirrorFlipsLeftAndRightAndStillDrawsFrontFaces) {
    auto mesh = MarkedCube();
    Add({1.2f, 0, 4}, Unlit(Color::white()), mesh);  // right of the view
    Bitmap frame = Frame();
    // Columns 120 and 40 are mirror images about the centre column 80, so after the flip the two
    // expectations simply change places.
    EXPECT_TRUE(Near(frame, 120, 60, {0, 255, 0}));
    EXPECT_TRUE(Near(frame, 40, 60, {0, 0, 255}));

    camera->gameObject().AddComponent<MirrorFlip>();
    frame = Frame();
    EXPECT_TRUE(Near(frame, 40, 60, {0, 255, 0}));  // front face, now on the left
    EXPECT_TRUE(Near(frame, 120, 60, {0, 0, 255}));
    // Inverted culling must not outlast the frame.
    EXPECT_FALSE(RenderState::invertCulling());
}

TEST_F(OffscreenRender, TexturesSampleBottomRowAtVZeroAndEmissionUsesItsScaleOffset) {
    // Two rows: red on top, blue below.
    Bitmap rows;
    rows.width = 1;
    rows.height = 2;
    // The first four bytes are the top row, so red belongs to the upper half of the face and blue
    // to the half that starts at v = 0.
    rows.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    auto picture = std::make_shared<Texture2D>(rows, "rows");
    // Point sampling keeps the two colours apart; blending would mix them across the face.
    picture->SetFilterMode(FilterMode::kPoint);
    auto textured = Unlit(Color::white());
    textured->SetMainTexture(picture);
    Add({-0.6f, 0, 2}, textured);

    // Two columns: red left, blue right; the lamp shows one half by its scale and offset.
    Bitmap columns;
    columns.width = 2;
    columns.height = 1;
    columns.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    auto sheet = std::make_shared<Texture2D>(columns, "sheet");
    sheet->SetFilterMode(FilterMode::kPoint);
    auto lamp = std::make_shared<Material>(Shader::Find("Standard"));
    // Black base colour and black ambient light leave emission as the only thing that can be seen
    // on this cube.
    lamp->SetColor(Color::black());
    lamp->SetTexture("_EmissionMap", sheet);
    lamp->SetColor("_EmissionColor", Color::white());
    // Scale 0.5 and offset 0.5 map u from 0..1 to 0.5..1, the right half of the sheet, which is
    // blue.
    lamp->SetVector("_EmissionMapScaleOffset", {0.5f, 1.f, 0.5f, 0.f});
    RenderSettings::SetAmbientLight(Color::black());
    MeshRenderer* glass = Add({0.6f, 0, 2}, lamp);

    Bitmap frame = Frame();
    // Left cube: the face spans roughly x 30..70, y 35..85 (top-down rows).
    EXPECT_TRUE(Near(frame, 50, 50, {255, 0, 0}));
    EXPECT_TRUE(Near(frame, 50, 72, {0, 0, 255}));
    EXPECT_TRUE(Near(frame, 110, 60, {0, 0, 255}));
    // material() gives this renderer its own copy, and the offset changes there. With offset 0, u
    // runs over 0..0.5, the red half.
    glass->material()->SetVector("_EmissionMapScaleOffset", {0.5f, 1.f, 0.f, 0.f});
    frame = Frame();
    EXPECT_TRUE(Near(frame, 110, 60, {255, 0, 0}));
}

TEST_F(OffscreenRender, SunLightsFacesTurnedToItAndFogHidesDistance) {
    auto white = std::make_shared<Material>(Shader::Find("Standard"));
    // No gloss, so no highlight adds to the exact values expected below.
    white->SetFloat("_Glossiness", 0.f);
    Add({0, 0, 3}, white);
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    GameObject* sunObject = GameObject::Create("Sun");
    auto* sun = sunObject->AddComponent<Light>();
    sunObject->transform().SetRotation(Quaternion::Euler(0, 0, 0));  // shining along +z
    Bitmap frame = Frame();
    // Ambient 0.2 plus full sun is 1.2, which is cut off at 255.
    EXPECT_TRUE(Near(frame, 80, 60, {255, 255, 255}));
    sunObject->transform().SetRotation(Quaternion::Euler(0, 180, 0));  // from behind the cube
    frame = Frame();
    // The face now looks away from the sun and keeps the ambient part alone: 0.2 * 255 = 51.
    EXPECT_TRUE(Near(frame, 80, 60, {51, 51, 51}));
    sun->SetEnabled(false);

    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::kLinear);
    RenderSettings::SetFogColor({1, 1, 0, 1});
    RenderSettings::SetFogStartDistance(0.5f);
    // The cube's face is 2.5 away, past the end of the fog, so only the fog colour is left.
    RenderSettings::SetFogEndDistance(2.f);
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {255, 255, 0}));
}

TEST_F(OffscreenRender, SunCastsShadowsOnlyAtLevelsThatHaveThem) {
    auto white = std::make_shared<Material>(Shader::Find("Standard"));
    white->SetFloat("_Glossiness", 0.f);
    Add({0, 0, 0}, white, std::make_shared<Mesh>(MakePlane(60.f, 60.f)));
    // The cube hangs 3 m above the ground plane, so its shadow falls clear of it in the view from
    // above.
    Add({0, 3, 0}, white);
    GameObject* sunObject = GameObject::Create("Sun");
    sunObject->AddComponent<Light>();
    sunObject->transform().SetRotation(Quaternion::Euler(45, 0, 0));  // down and towards +z
    RenderSettings::SetAmbientLight({0.2f, 0.2f, 0.2f, 1});
    camera->transform().SetPosition({0, 20, 0});
    camera->transform().SetRotation(Quaternion::Euler(90, 0, 0));  // straight down, +z up
    // The cube's shadow falls about 3 m towards +z: some 16 pixels above the centre.
    Bitmap frame = Frame();
    // Sun at 45 degrees adds sin 45 = 0.7071 to the ambient 0.2: 0.9071 * 255 rounds to 231.
    const int lit = int(std::lround(255 * (0.2f + 0.7071f)));
    // Accepts 51 to 91. Ambient light alone is 51, so a shadow that lets some sun through still
    // passes, while lit ground at 231 does not.
    EXPECT_TRUE(Near(frame, 80, 44, {71, 71, 71}, 20));
    // 35 pixels below the centre is towards -z, on the side away from the shadow.
    EXPECT_TRUE(Near(frame, 80, 95, {lit, lit, lit}));
    // The same pixel that was in shadow must now be as bright as open ground.
    QualitySettings::SetQualityLevel(1);
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 44, {lit, lit, lit}));
}

TEST_F(OffscreenRender, LampsLightWithinTheirRangeAndConeUpToTheQualityLimit) {
    auto white = std::make_shared<Material>(Shader::Find("Standard"));
    white->SetFloat("_Glossiness", 0.f);
    Add({0, 0, 3}, white);
    RenderSettings::SetAmbientLight(Color::black());
    // Makes a lamp with a reach of 4 m and returns it, so that each step can change one property
    // and draw again.
    auto lamp = [](const char* name, Vector3 at, Color color, LightType type) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(at);
        auto* light = go->AddComponent<Light>();
        light->SetLightType(type);
        light->SetColor(color);
        light->SetRange(4.f);
        return light;
    };
    Light* red = lamp("Red", {0, 0, 1}, Color::red(), LightType::kPoint);
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {210, 0, 0}, 45));  // 1.5 m of a 4 m reach
    // The face is 1.5 m from the lamp, so a reach of 1 m leaves it black.
    red->SetRange(1.f);
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {0, 0, 0}));

    red->SetLightType(LightType::kSpot);
    red->SetRange(4.f);
    // Half a turn points the cone along -z, away from the cube, though the cube is still within
    // reach.
    red->transform().SetRotation(Quaternion::Euler(0, 180, 0));  // cone turned away
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {0, 0, 0}));
    // Without rotation the cone shines along +z, straight at the cube.
    red->transform().SetRotation(Quaternion::identity());
    frame = Frame();
    EXPECT_GT(int(frame.rgba[(60 * kWidth + 80) * 4]), 150);

    // Low quality lights a view with one lamp: the one whose reach comes nearest the camera.
    lamp("WideGreen", {0, 0, -0.5f}, Color::green(), LightType::kPoint)->SetRange(6.f);
    // Taking reach as distance less range, red gives 1 - 4 = -3 and green 0.5 - 6 = -5.5, so green
    // is the one kept and the red channel goes dark.
    QualitySettings::SetQualityLevel(0);
    frame = Frame();
    const uint8_t* centre = frame.rgba.data() + (60 * kWidth + 80) * 4;
    EXPECT_LT(int(centre[0]), 10);
    EXPECT_GT(int(centre[1]), 40);
    // With more lamps allowed both light the face, so red returns while green stays.
    QualitySettings::SetQualityLevel(2);
    frame = Frame();
    centre = frame.rgba.data() + (60 * kWidth + 80) * 4;
    EXPECT_GT(int(centre[0]), 150);
    EXPECT_GT(int(centre[1]), 40);
}

TEST_F(OffscreenRender, RenderTargetsFeedMaterialsAndTheSkyFillsTheBackground) {
    auto screen = std::make_shared<RenderTexture>(32, 32, "screen");
    GameObject* minimapObject = GameObject::Create("Minimap");
    Camera* minimap = minimapObject->AddComponent<Camera>();
    minimap->SetTargetTexture(screen);
    minimap->SetClearFlags(CameraClearFlags::kSolidColor);
    minimap->SetBackgroundColor({1, 0, 1, 1});
    // The mask matches no layer, so the minimap draws only its magenta background. It also keeps
    // this camera from drawing the cube that samples its own target.
    minimap->SetCullingMask(0);
    auto shows = Unlit(Color::white());
    shows->SetMainTexture(screen);
    Add({0, 0, 3}, shows);

    auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
    // Tint and horizon are the same colour, so the sky has no gradient and can be checked at one
    // value: 0.5 * 255 is about 128.
    sky->SetColor("_SkyTint", {0, 0.5f, 1, 1});
    sky->SetColor("_HorizonColor", {0, 0.5f, 1, 1});
    sky->SetColor("_GroundColor", {0, 1, 0, 1});
    RenderSettings::SetSkybox(sky);
    camera->SetClearFlags(CameraClearFlags::kSkybox);
    // Negative pitch tilts the view upwards, which moves the cube towards the bottom of the
    // picture.
    camera->transform().SetRotation(Quaternion::Euler(-30, 0, 0));  // tilt up a little
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 95, {255, 0, 255}));               // the cube shows the minimap
    EXPECT_TRUE(Near(frame, 80, 5, {0, 128, 255}));                // sky above
    camera->transform().SetRotation(Quaternion::Euler(60, 0, 0));  // look down
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {0, 255, 0}));  // ground below the horizon
}

TEST_F(OffscreenRender, SkyDomePictureRunsFromHorizonToZenithAndCutoutDropsClearTexels) {
    Bitmap rows;  // zenith red (top row), horizon blue
    rows.width = 1;
    rows.height = 2;
    rows.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    auto dome = std::make_shared<Texture2D>(rows, "dome");
    dome->SetFilterMode(FilterMode::kPoint);
    auto sky = std::make_shared<Material>(Shader::Find("Skybox"));
    // The dome's rows run from horizon at the bottom to zenith at the top, so looking 10 degrees
    // up reads the blue row and 80 degrees up the red one.
    sky->SetMainTexture(dome);
    RenderSettings::SetSkybox(sky);
    camera->SetClearFlags(CameraClearFlags::kSkybox);

    Bitmap columns;  // opaque green left, clear right
    columns.width = 2;
    columns.height = 1;
    // The clear texel is green as well: if the cutoff failed to drop it, green would show where
    // the sky is expected.
    columns.rgba = {0, 255, 0, 255, 0, 255, 0, 0};
    auto sheet = std::make_shared<Texture2D>(columns, "leaf");
    sheet->SetFilterMode(FilterMode::kPoint);
    auto leaf = Unlit(Color::white(), "Unlit");
    leaf->SetMainTexture(sheet);
    // Alpha 255 is above the cutoff and stays; alpha 0 is below it and is dropped.
    leaf->SetFloat("_Cutoff", 0.5f);
    Add({0, 0, 2}, leaf);

    camera->transform().SetRotation(Quaternion::Euler(-10, 0, 0));  // a little above the horizon
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame, 70, 60, {0, 255, 0}));  // the cube's opaque half
    EXPECT_TRUE(Near(frame, 90, 60, {0, 0, 255}));  // its clear half shows the low sky
    camera->transform().SetRotation(Quaternion::Euler(-80, 0, 0));
    frame = Frame();
    EXPECT_TRUE(Near(frame, 80, 60, {255, 0, 0}));
}

// A panorama whose two edges are green and whose middle is red: where the picture wraps round
// (due west) the sky stays green. Picking the mip level from the raw yaw, whose derivative
// jumps there by a whole turn, averaged the whole picture into that column: a thin line up
// the sky.
TEST_F(OffscreenRender, PanoramicSkyShowsNoSeamWhereThePictureWrapsRound) {
    Bitmap picture;
    picture.width = 64;
    picture.height = 8;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Columns 16 to 47 are red, half of the picture. A fully averaged texel would be near
            // (128, 128, 0), far outside the tolerance used below.
            const bool middle = x >= 16 && x < 48;
            picture.rgba.insert(picture.rgba.end(), {uint8_t(middle ? 255 : 0), uint8_t(middle ? 0 : 255), 0, 255});
        }
    }
    auto panorama = std::make_shared<Texture2D>(picture, "panorama");
    // With repeat, filtering at one edge takes its neighbour from the other edge, which is green
    // too.
    panorama->SetWrapMode(WrapMode::kRepeat);
    auto sky = std::make_shared<Material>(Shader::Find("Skybox/Panoramic"));
    sky->SetMainTexture(panorama);
    RenderSettings::SetSkybox(sky);
    camera->SetClearFlags(CameraClearFlags::kSkybox);
    // Just off due west, a little above the horizon: the seam then runs through the middle of
    // a 2x2 pixel block, whichever way the rasteriser groups them.
    for (float yaw : {-90.3f, -90.7f}) {
        camera->transform().SetRotation(Quaternion::Euler(-20, yaw, 0));
        const Bitmap frame = Frame();
        for (int y = 10; y < kHeight - 10; y += 5) {
            // Scans columns 68 to 92 in every fifth row, so a line one pixel wide cannot slip
            // between the samples.
            for (int x = kWidth / 2 - 12; x <= kWidth / 2 + 12; ++x) {
                ASSERT_TRUE(Near(frame, x, y, {0, 255, 0}, 24)) << "the sky's seam shows, looking at " << yaw;
            }
        }
    }
}

int BrightPixels(const Bitmap& frame) {
    int count = 0;
    // Counts by red alone: white text has it, the blue background has none. Each comparison adds 0
    // or 1.
    for (size_t i = 0; i < frame.rgba.size(); i += 4) count += frame.rgba[i] > 200;
    return count;
}

TEST_F(OffscreenRender, TextStandsInTheWorldAndBillboardsTurnToTheCamera) {
    GameObject* label = GameObject::Create("Label");
    label->transform().SetPosition({4, 0, 0});
    auto* text = label->AddComponent<TextMesh>();
    text->SetText("MMM");
    text->SetSize(1.f);
    camera->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
    // Unturned, the text faces -z: seen edge on from here, so nothing shows.
    EXPECT_LT(BrightPixels(Frame()), 5);
    text->SetBillboard(true);
    world.Step();  // turns after this frame's updates
    const Bitmap frame = Frame();
    // The same text that was almost invisible edge on must now cover a good area.
    EXPECT_GT(BrightPixels(frame), 150);
    EXPECT_TRUE(Near(frame, 80, 20, {0, 0, 255}));  // above the line
}

TEST_F(OffscreenRender, BlendingAndLowerResolutionKeepTheFrameRight) {
    Add({0, 0, 4}, Unlit(Color::red()));
    auto glass = Unlit({1, 1, 1, 0.5f}, "Unlit/Transparent");
    Add({0, 0, 2}, glass);
    // At this level the 3D view is drawn smaller and scaled up, so the pixels below also test that
    // step.
    QualitySettings::SetQualityLevel(0);
    const Bitmap frame = Frame();
    ASSERT_EQ(frame.width, kWidth);  // the 3D view is scaled back up to the window
    // Half white over red: red stays 255, and green and blue become 0.5 * 255, about 128.
    EXPECT_TRUE(Near(frame, 80, 60, {255, 128, 128}));
    // The nearer glass cube looks larger than the red one, so above the red cube there is only
    // glass over blue: (128, 128, 255).
    EXPECT_TRUE(Near(frame, 80, 32, {128, 128, 255}));  // glass over background only
}

TEST_F(OffscreenRender, OverlayDrawsTheUiAfterTheCameras) {
    // Every ImGui call below works on the current context, so it comes first and is destroyed
    // last.
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini left in the working folder
    io.DisplaySize = {float(kWidth), float(kHeight)};
    // The font atlas has to be built before NewFrame. The texture is held in a local so that it
    // lives until the frame is drawn.
    const std::shared_ptr<Texture2D> fontTexture = UploadFontAtlas(*io.Fonts);
    ASSERT_EQ(io.Fonts->TexID, OverlayTextureId(*fontTexture));
    Bitmap rows;
    rows.width = 1;
    rows.height = 2;
    rows.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    auto picture = std::make_shared<Texture2D>(rows, "rows");
    picture->SetFilterMode(FilterMode::kPoint);

    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    list->AddRectFilled({10, 10}, {50, 40}, IM_COL32(255, 255, 0, 255));
    list->AddImage(OverlayTextureId(*picture), {100, 20}, {140, 100});
    list->AddText({10, 50}, IM_COL32(255, 255, 255, 255), "MMMM");
    // Ends the ImGui frame and fills the draw data that the overlay callback fetches when the
    // pipeline draws.
    ImGui::Render();
    system->pipeline().SetOverlay(
        [] { return static_cast<const ImDrawData*>(ImGui::GetDrawData()); });
    const Bitmap frame = Frame();
    // The callback reads from the ImGui context, so it is removed before the context goes.
    system->pipeline().SetOverlay(nullptr);
    ImGui::DestroyContext();

    EXPECT_TRUE(Near(frame, 30, 25, {255, 255, 0}));
    // Ten pixels right of the rectangle the 3D background must still show: the overlay covers only
    // what it draws.
    EXPECT_TRUE(Near(frame, 60, 25, {0, 0, 255}));
    EXPECT_TRUE(Near(frame, 120, 30, {255, 0, 0}));  // the picture's top row at the top
    EXPECT_TRUE(Near(frame, 120, 90, {0, 0, 255}));
    int textPixels = 0;  // glyphs come from the uploaded atlas
    // Looks only at the box where the text was placed, rows 50 to 63 and columns 10 to 39.
    for (int y = 50; y < 64; ++y)
        for (int x = 10; x < 40; ++x)
            textPixels += frame.rgba[(size_t(y) * kWidth + size_t(x)) * 4] > 200;
    EXPECT_GT(textPixels, 20);
}

TEST_F(OffscreenRender, AssetsOutlivingAContextAreUploadedAgainToTheNextOne) {
    Bitmap green;
    green.width = green.height = 1;
    green.rgba = {0, 255, 0, 255};
    auto material = Unlit(Color::white());
    material->SetMainTexture(std::make_shared<Texture2D>(green, "green"));
    Add({0, 0, 3}, material);
    EXPECT_TRUE(Near(Frame(), 80, 60, {0, 255, 0}));
    // Destroys the first system and its context before the next is made; a plain assignment would
    // build the second while the first still lived.
    system.reset();
    system = RenderSystem::CreateWindowed(world, {"again", kWidth, kHeight, false, false});
    ASSERT_TRUE(system);
    // The cube, its material and its texture are the same objects as before, so any GPU handle
    // kept from the first context would be stale here.
    EXPECT_TRUE(Near(Frame(), 80, 60, {0, 255, 0}));
}

TEST_F(OffscreenRender, ResizingAndFullScreenReachTheScreenAndTheFrame) {
    Add({0, 0, 3}, Unlit(Color::red()));
    system->SetScreenSize(200, 100);
    EXPECT_EQ(Screen::width(), 200);
    // 200 / 100: the camera takes its aspect from the new size without being told.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.f);
    Bitmap frame = Frame();
    ASSERT_EQ(frame.width, 200);
    ASSERT_EQ(frame.height, 100);
    EXPECT_TRUE(Near(frame, 100, 50, {255, 0, 0}));
    EXPECT_TRUE(Near(frame, 60, 50, {0, 0, 255}));  // a square cube, not stretched to 2:1
    EXPECT_TRUE(Near(frame, 195, 5, {0, 0, 255}));

    Window& window = *system->window();
    window.ToggleFullScreen();
    EXPECT_TRUE(window.fullScreen());
    frame = Frame();
    // The full-screen size depends on the display, so the check goes against Screen, and the
    // centre pixel is worked out from the frame itself.
    EXPECT_EQ(frame.width, Screen::width());
    EXPECT_TRUE(Near(frame, frame.width / 2, frame.height / 2, {255, 0, 0}));
    window.ToggleFullScreen();
    EXPECT_FALSE(window.fullScreen());
}

TEST_F(OffscreenRender, ScreenshotsLandAsPngAndJpegFilesInTheDataFolder) {
    Add({0, 0, 3}, Unlit(Color::red()));
    const testing::TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ScreenCapture::SetFolder(dir.string());
    // A bare file name lands in the folder set above; the second capture passes a path of its own.
    ScreenCapture::CaptureScreenshot("Screenshot17-12-2026-16-05-09.png");
    ScreenCapture::CaptureScreenshot((dir / "album.jpg").string());
    // The captures are requests until a frame is drawn; both files must exist once this step
    // returns.
    world.Step();
    // The folder setting is static, so it must not go on naming a temporary folder after this
    // test.
    ScreenCapture::SetFolder("");
    const std::optional<Bitmap> png =
        LoadImageFile((dir / "Screenshot17-12-2026-16-05-09.png").string());
    const std::optional<Bitmap> jpg = LoadImageFile((dir / "album.jpg").string());
    ASSERT_TRUE(png);
    ASSERT_TRUE(jpg);
    EXPECT_TRUE(Near(*png, 80, 60, {255, 0, 0}));
    // A wider tolerance than for the PNG, since JPEG changes colours slightly.
    EXPECT_TRUE(Near(*jpg, 80, 60, {255, 0, 0}, 24));
    EXPECT_TRUE(Near(*png, 5, 5, {0, 0, 255}));
}

TEST(OffscreenSystem, RendersRealFramesWithoutADisplay) {
    World world;
    auto system = RenderSystem::CreateOffscreen(world, 96, 64);
    ASSERT_TRUE(system);
    // A system is returned even without a GPU, so the device is asked before any pixels are
    // expected.
    if (!system->device().hasGpu()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    EXPECT_EQ(Screen::width(), 96);
    Camera* camera = GameObject::Create("Eye")->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::kSolidColor);
    camera->SetBackgroundColor(Color::green());
    std::shared_ptr<Texture2D> shot;
    // The request has to be in place before Step, which draws the frame and hands over the
    // picture.
    ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
    world.Step();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 96);
    EXPECT_TRUE(Near(shot->image(), 10, 10, {0, 255, 0}));
}

}  // namespace
}  // namespace lintas
