// Creation of the three render set-ups and the per-frame hooks.
#include "platform/render/render_system.h"

#include <SDL.h>

#include "platform/core/frame_profile.h"
#include "platform/core/log.h"
#include "platform/render/display.h"
#include "platform/render/gl_device.h"
#include "platform/render/glyph_atlas.h"
#include "platform/render/screen.h"

namespace lintas {

// Builds the renderer around a window and a device, then serves as the world's render step. The
// three Create functions differ in what they pass in: a null window with a NullDevice, or a real
// window with a GlDevice, and the offscreen one tries the second and falls back to the first. Each
// frame Render takes the window's size into Screen before it draws, and FrameEnd presents the
// result and waits out the frame. A null window_ is what marks a headless run.
RenderSystem::RenderSystem(World& world, std::unique_ptr<Window> window,
                           std::unique_ptr<RenderDevice> device)
    : world_(world),
      window_(std::move(window)),
      device_(std::move(device)),
      pipeline_(std::make_unique<RenderPipeline>(*device_)) {
    world_.AddSystem(*this);
    Display::Serve(*this);
    // Ready before a scene's first label, so no build slice of a load waits for the bake.
    GlyphAtlas::BakeInBackground();
}

// Leaves Display and the world first, so neither keeps a system that is being torn down. The
// pipeline was built on the device and goes before it; window_ is destroyed last, as a member.
RenderSystem::~RenderSystem() {
    Display::Release(*this);
    world_.RemoveSystem(*this);
    pipeline_.reset();
    device_.reset();
}

std::unique_ptr<RenderSystem> RenderSystem::CreateHeadless(World& world, int width, int height) {
    Screen::Set(width, height, 1.f);
    return std::unique_ptr<RenderSystem>(
        new RenderSystem(world, nullptr, std::make_unique<NullDevice>()));
}

std::unique_ptr<RenderSystem> RenderSystem::CreateWindowed(World& world,
                                                           const WindowOptions& options) {
    // The window comes first because it brings the OpenGL context. If the device fails below, the
    // locals are destroyed in reverse order, device before window.
    std::unique_ptr<Window> window = Window::Create(options);
    if (!window) return nullptr;
    auto device = std::make_unique<GlDevice>();
    if (!device->ok()) {
        Log::Error("The GPU could not build the renderer's shaders; no window rendering");
        return nullptr;
    }
    auto system = std::unique_ptr<RenderSystem>(
        new RenderSystem(world, std::move(window), std::move(device)));
    system->RefreshScreen();
    return system;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateOffscreen(World& world, int width, int height) {
    // SDL reads this hint when its video starts, so it has to be set before the window is created.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    // Null covers both failures, no window and no shaders, and either one leads to the headless
    // system.
    if (auto system = CreateWindowed(world, options)) return system;
    Log::Warning("No offscreen OpenGL: rendering headless, screenshots will not be taken");
    return CreateHeadless(world, width, height);
}

void RenderSystem::SetScreenSize(int width, int height) {
    if (window_) {
        window_->SetSize(width, height);
        // Screen takes the size the window reports, in pixels, rather than the size asked for.
        RefreshScreen();
        return;
    }
    Screen::Set(width, height, 1.f);
}

void RenderSystem::RefreshScreen() {
    if (!window_) return;
    window_->RefreshSize();
    Screen::Set(window_->pixelWidth(), window_->pixelHeight(), window_->pixelScale());
}

void RenderSystem::Render() {
    ProfileScope profile(FramePart::kRender);
    if (!drawing_) {
        pipeline_->SkipFrame();
        return;
    }
    RefreshScreen();
    pipeline_->Render(&world_, Screen::width(), Screen::height());
}

void RenderSystem::FrameEnd() {
    if (!window_) return;
    {
        // The inner block ends this scope before the pacing wait, so idle time is not counted as
        // rendering.
        ProfileScope profile(FramePart::kRender);
        window_->Present();
        if (finishEachFrame_) device_->Finish();
    }
    if (!paced_) return;
    const int fps = Time::targetFrameRate();
    // Vsync holds the rate only when the display is no faster than the target.
    const int hz = window_->refreshRate();
    // With a target of 60, a 60 Hz vsynced display gives true and a 144 Hz one false. A reported
    // rate of 0 also gives false.
    pacing_.Wait(fps, window_->vsync() && hz > 0 && hz <= fps);
}

}  // namespace lintas
