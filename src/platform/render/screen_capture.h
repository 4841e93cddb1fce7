// ScreenCapture: screenshots of the rendered frame, taken at the end of the frame in which
// they were asked for (after the 3D view and the UI are drawn, before anything a routine
// adds at the end of that frame), saved as PNG or JPEG and/or handed over as a texture.
// Depends on image.h and texture.h; the pipeline delivers the frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/render/image.h"
#include "platform/render/texture.h"

namespace lintas {

class ScreenCapture {
public:
    using TextureCallback = std::function<void(std::shared_ptr<Texture2D>)>;

    // Saves this frame to `path`: ".jpg"/".jpeg" give JPEG, anything else PNG. A path without
    // a folder lands in the folder given to SetFolder (the profile's data folder).
    static void CaptureScreenshot(const std::string& path);
    // Hands this frame over as a texture (null, logged, when no frame can be read: headless
    // runs without a GPU).
    static void CaptureScreenshotAsTexture(TextureCallback done);

    static void SetFolder(std::string folder);
    static const std::string& folder();
    // `path` as CaptureScreenshot will write it.
    static std::string ResolvePath(const std::string& path);

    // For the pipeline: whether a capture waits, and the frame (RGBA, top row first) that
    // fulfils every waiting one.
    static bool pending();
    static void Deliver(std::optional<Bitmap> frame);
    // A headless run that can bring up a GPU for a shot sets this: a frame drawn without one
    // then leaves the captures waiting for the next frame instead of failing them.
    static void SetWaitForGpuFrame(bool wait);
};

}  // namespace lintas
