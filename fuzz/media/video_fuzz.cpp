// libFuzzer target: any bytes as a video file from the player's folders, through the MP4
// demuxer, the picture and sound decoders and the conversions to RGBA and stereo. What does
// not decode must be refused with a line of text; a crash, a hang or a leak is a bug. The
// decoder opens paths (file protocol only), so the bytes go to one scratch file per process.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/media/video_decoder.h"

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("lintas-video-fuzz-" + std::to_string(getpid()) + ".mp4");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lintas::Log::SetEcho(false), true);
    (void)quiet;
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string error;
    if (auto decoder = lintas::VideoDecoder::Open(ScratchFile(), error)) {
        lintas::VideoPicture picture;
        lintas::VideoSound sound;
        // Enough steps to reach the decoders, few enough to keep each input quick.
        for (int i = 0; i < 256; ++i) {
            const auto step = decoder->Next(picture, sound);
            if (step == lintas::VideoDecoder::Step::End || step == lintas::VideoDecoder::Step::Error)
                break;
        }
    }
    return 0;
}
