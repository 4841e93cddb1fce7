// VideoDecoder over the FFmpeg module, opened once at the first video (see video_module.h).
#include "platform/media/video_decoder.h"

#include <dlfcn.h>

#include <optional>

#include "platform/core/game_module.h"
#include "platform/media/video_module.h"

namespace lintas {
namespace {

// Decodes video by calling three functions looked up in a shared library loaded on first use.
// Module finds them once and keeps the outcome; Open has the library start a decoding and wraps
// its handle in Impl, Next passes each request through, and destroying the decoder closes the
// handle.
struct VideoModule {
    VideoModuleOpen open = nullptr;
    VideoModuleNext next = nullptr;
    VideoModuleClose close = nullptr;
};

// The module, or why it could not be had; tried once a run (it stays loaded).
const VideoModule* Module(std::string& error) {
    // Streams open files on their own threads, so two may arrive here at once; a static local is
    // initialised once while the others wait. A failure is kept too, and later calls get the same
    // error without another try.
    static const std::optional<VideoModule> module = []() -> std::optional<VideoModule> {
        void* handle = OpenGameModule("liblintas_video.so", LINTAS_VIDEO_MODULE);
        if (!handle) return std::nullopt;
        VideoModule m{reinterpret_cast<VideoModuleOpen>(dlsym(handle, kVideoModuleOpen)),
                      reinterpret_cast<VideoModuleNext>(dlsym(handle, kVideoModuleNext)),
                      reinterpret_cast<VideoModuleClose>(dlsym(handle, kVideoModuleClose))};
        if (m.open && m.next && m.close) return m;
        return std::nullopt;
    }();
    if (!module) {
        error = "the video decoder (liblintas_video.so) is not installed or does not load";
        return nullptr;
    }
    return &*module;
}

}  // namespace


struct VideoDecoder::Impl {
    const VideoModule* module;
    void* decoding;
    // Impl owns the handle, so it must hold one that opened: Open returns before creating an Impl
    // when the handle is null.
    ~Impl() { module->close(decoding); }
};

VideoDecoder::VideoDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& path,
                                                 std::string& error) {
    const VideoModule* module = Module(error);
    if (!module) return nullptr;
    VideoInfo info;
    void* decoding = module->open(path.c_str(), &info, &error);
    if (!decoding) return nullptr;
    std::unique_ptr<VideoDecoder> decoder(
        new VideoDecoder(std::unique_ptr<Impl>(new Impl{module, decoding})));
    decoder->info_ = info;
    return decoder;
}

VideoDecoder::Step VideoDecoder::Next(VideoPicture& picture, VideoSound& sound) {
    // The module's int must follow the order of Step: 0 Picture, 1 Sound, 2 End, 3 Error.
    return Step(impl_->module->next(impl_->decoding, &picture, &sound, &error_));
}

}  // namespace lintas
