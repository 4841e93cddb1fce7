// VideoDecoder: an MP4 file read through FFmpeg, picture by picture and piece by piece of
// sound. Files come from the player's folders and are untrusted: the MP4 demuxer is named
// explicitly (no probing of other formats), only the `file` protocol may be opened, pictures
// larger than kMaxImageDimension either way are refused, and every failure is a line of text,
// never a crash. Pictures come out as RGBA bottom row first (as GL takes them); sound as
// interleaved 16-bit stereo at the file's rate. Not thread-safe: one thread drives one decoder.
// Depends on image.h here, and on FFmpeg (libavformat, libavcodec, libswscale, libswresample)
// in the module that does the decoding (video_module.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/image.h"

namespace lintas {

struct VideoInfo {
    int width = 0, height = 0;  // 0 when the file has no picture
    bool hasAudio = false;
    int sampleRate = 0;        // of the decoded sound (stereo)
    double duration = 0.0;     // seconds; 0 when the file does not say
    double frameRate = 0.0;
};

struct VideoPicture {
    double time = 0.0;  // presentation time in seconds from the start
    Bitmap image;       // bottom row first
};

struct VideoSound {
    double time = 0.0;
    std::vector<int16_t> samples;  // interleaved stereo
};

class VideoDecoder {
public:
    // Nothing, with the reason in `error`, when the file is not a playable MP4.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& path,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    [[nodiscard]] const VideoInfo& info() const { return info_; }

    enum class Step { Picture, Sound, End, Error };
    // Decodes on until the next picture or piece of sound. A broken packet is skipped; End
    // comes once everything buffered in the decoders has come out; Error ends a file whose
    // reading fails (with `error()` saying why).
    Step Next(VideoPicture& picture, VideoSound& sound);
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    VideoInfo info_;
    std::string error_;
};

}  // namespace lintas
