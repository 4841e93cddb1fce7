// The built-in shaders stay inside GLSL ES 3.00: build them on an OpenGL ES 3.0 context (as
// an Android build would) and draw one frame with them.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/gl_device.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_capture.h"

namespace lintas {
namespace {

// Opens a small OpenGL ES 3.0 window, builds the device and its shaders there, then draws a red
// box before a blue background and reads the centre pixel back. Without a video driver or such a
// context the test is skipped rather than failed.
TEST(GlesContext, BuiltInProgramsCompileAndDraw) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    }
    ASSERT_FALSE(epoxy_is_desktop_gl());
    {
        QualitySettings::SetQualityLevel(3);  // shadows and lamps: every shader path
        // The inner block ends the pipeline, device and world while the context still exists; it
        // is deleted only afterwards.
        World world;
        GlDevice device;
        EXPECT_TRUE(device.ok());
        RenderPipeline pipeline(device);
        GameObject* eye = GameObject::Create("Eye");
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::kSolidColor);
        camera->SetBackgroundColor({0, 0, 1, 1});
        GameObject* box = GameObject::Create("Box");
        box->transform().SetPosition({0, 0, 3});
        box->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>(MakeCube(1.f)));
        auto unlit = std::make_shared<Material>(Shader::Find("Unlit/Texture"));
        unlit->SetColor(Color::red());
        box->AddComponent<MeshRenderer>()->SetSharedMaterial(unlit);
        std::shared_ptr<Texture2D> shot;
        // The request comes before Render, which must have called back by the time it returns.
        ScreenCapture::CaptureScreenshotAsTexture([&](std::shared_ptr<Texture2D> t) { shot = t; });
        pipeline.Render(&world, 64, 64);
        ASSERT_TRUE(shot);
        // Row 32, column 32 of 64: pixel 2080, byte 8320.
        const uint8_t* centre = shot->image().rgba.data() + (32 * 64 + 32) * 4;
        EXPECT_GT(centre[0], 240);
        EXPECT_LT(centre[2], 15);
        // The level is static and would otherwise carry over into later tests in the same process.
        QualitySettings::SetQualityLevel(2);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace lintas
