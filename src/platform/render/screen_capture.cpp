// Pending screenshot requests and their delivery.
#include "platform/render/screen_capture.h"

#include <filesystem>
#include <vector>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Collects screenshot requests and fulfils them together when Deliver is handed a frame. File
// paths and texture callbacks wait in separate lists, and pending() reports whether either has an
// entry. Deliver empties both lists before it serves them, files first and then callbacks. Without
// a frame it either keeps everything waiting or fails it all, depending on the wait flag.
struct Pending {
    std::vector<std::string> files;
    std::vector<ScreenCapture::TextureCallback> textures;
};

Pending& Requests() {
    static Pending pending;
    return pending;
}

std::string& Folder() {
    static std::string folder;
    return folder;
}

bool& WaitForGpuFrame() {
    static bool wait = false;
    return wait;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Warning("Screenshot refused: no file name");
        return;
    }
    // The path is resolved now, so a later SetFolder does not move a shot already asked for.
    Requests().files.push_back(ResolvePath(path));
}

void ScreenCapture::CaptureScreenshotAsTexture(TextureCallback done) {
    // An empty callback is dropped here, since calling one in Deliver would throw.
    if (done) Requests().textures.push_back(std::move(done));
}

void ScreenCapture::SetFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    Folder() = std::move(folder);
}

const std::string& ScreenCapture::folder() {
    return Folder();
}

std::string ScreenCapture::ResolvePath(const std::string& path) {
    // With the folder "shots", "a.png" becomes "shots/a.png", while "b/a.png" stays as it is.
    if (path.find('/') != std::string::npos || Folder().empty()) return path;
    return Folder() + "/" + path;
}

bool ScreenCapture::pending() {
    return !Requests().files.empty() || !Requests().textures.empty();
}

void ScreenCapture::SetWaitForGpuFrame(bool wait) {
    WaitForGpuFrame() = wait;
}

void ScreenCapture::Deliver(std::optional<Bitmap> frame) {
    if (!frame && WaitForGpuFrame()) return;
    // Taken first: a callback may ask for the next frame's shot.
    Pending taken = std::move(Requests());
    Requests() = {};
    if (!frame) {
        for (const std::string& file : taken.files)
            Log::Warning("Screenshot " + file + " not taken: nothing is rendered on a GPU");
        if (!taken.textures.empty()) Log::Warning("Screenshot texture not taken: no GPU frame");
        // Callbacks still run, with null, so a caller waiting for its texture is not left hanging.
        for (auto& done : taken.textures) done(nullptr);
        return;
    }
    for (const std::string& file : taken.files) {
        std::error_code error;
        // An existing file is kept. If one path was requested twice for this frame, the second
        // request finds the first one's file and is skipped.
        if (std::filesystem::exists(file, error)) {
            Log::Warning("Screenshot " + file + " not taken: a file of that name is there");
            continue;
        }
        if (SaveImageFile(*frame, file)) Log::Info("Screenshot saved to " + file);
    }
    for (auto& done : taken.textures) done(std::make_shared<Texture2D>(*frame, "Screenshot"));
}

}  // namespace lintas
