// libFuzzer target: any bytes as a sound file from the player's folders, through the whole-file
// decoder (WAV, OGG, FLAC) and the streamed MP3 decoder. Both must refuse what does not decode
// with a logged line; a crash, a hang or a leak is a bug. The decoders read from paths, so the
// bytes go to one scratch file per process.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/mp3_stream.h"
#include "platform/audio/sound_file_decoder.h"
#include "platform/core/log.h"

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                              ("lintas-sound-fuzz-" + std::to_string(getpid()));
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lintas::Log::SetEcho(false), lintas::Log::SetKeptLines(0), true);
    (void)quiet;
    {
        std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)lintas::DecodeSoundFile(ScratchFile());
    if (auto stream = lintas::Mp3Stream::Open(ScratchFile())) {
        std::array<int16_t, 4096> pcm{};
        for (int i = 0; i < 64 && stream->Read(pcm) > 0; ++i) {
        }
        stream->Seek(0);
    }
    return 0;
}
