// RenderSystem: the renderer's place in the world's loop. In the render slot it sizes the
// screen and draws the frame through the pipeline; at frame end it presents the window and
// holds the frame to Time::targetFrameRate() when vsync does not. Three ways to make one:
// windowed (a real window), offscreen (a real GL frame with no display, for golden images
// and screenshots on servers, through SDL_VIDEODRIVER=offscreen) and headless (no GPU at all;
// cameras, culling and visibility still run). Depends on window.h, the devices and core.
//
// The UI hooks in with pipeline().SetOverlay(...): its ImDrawData is drawn over the 3D view
// every frame (texture ids as in overlay_textures.h); Screen gives it the size and scale.
#pragma once

#include <memory>

#include "platform/core/world.h"
#include "platform/render/frame_pacing.h"
#include "platform/render/render_device.h"
#include "platform/render/render_pipeline.h"
#include "platform/render/window.h"

namespace lintas {

class RenderSystem final : public EngineSystem {
public:
    // No GPU: a NullDevice and a screen of the given size.
    static std::unique_ptr<RenderSystem> CreateHeadless(World& world, int width = 1280,
                                                        int height = 720);
    // A window with an OpenGL context; null (logged) when none can be made.
    static std::unique_ptr<RenderSystem> CreateWindowed(World& world, const WindowOptions& options);
    // Real GL frames with no display (SDL's offscreen video driver), for screenshots on a
    // server; falls back to headless (logged) when no GL can be had. Must come before
    // anything else starts SDL's video.
    static std::unique_ptr<RenderSystem> CreateOffscreen(World& world, int width, int height);
    ~RenderSystem() override;

    int order() const override { return 100; }
    void Render() override;
    void FrameEnd() override;

    RenderPipeline& pipeline() { return *pipeline_; }
    RenderDevice& device() { return *device_; }
    // Null when headless.
    Window* window() { return window_.get(); }
    // Off: frames follow each other as fast as they are made (the rendered benchmark).
    void SetPaced(bool paced) { paced_ = paced; }
    // On: each frame ends when the GPU has drawn it, so its measured time is its whole cost.
    void SetFinishEachFrame(bool finish) { finishEachFrame_ = finish; }
    // Resizes the window, or the headless screen.
    void SetScreenSize(int width, int height);
    // Off: the render slot draws nothing, culls nothing and sees nothing (a headless sweep of
    // many trips, where nobody looks). On by default.
    void SetDrawing(bool drawing) { drawing_ = drawing; }

private:
    RenderSystem(World& world, std::unique_ptr<Window> window,
                 std::unique_ptr<RenderDevice> device);
    void RefreshScreen();

    World& world_;
    std::unique_ptr<Window> window_;  // declared before the device: the context outlives it
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<RenderPipeline> pipeline_;
    FramePacing pacing_;
    bool paced_ = true;
    bool finishEachFrame_ = false;
    bool drawing_ = true;
};

}  // namespace lintas
