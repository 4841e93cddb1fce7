// libsndfile decoding; see sound_file_decoder.h.
#include "platform/audio/sound_file_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {
namespace {

// Lets SndFilePtr close the file on every return path of DecodeSoundFile. unique_ptr skips its
// deleter on null, so a failed open never reaches sf_close.
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Clamping comes first because a float source can exceed full scale and the cast would not fit:
// 1.5 becomes 32767, -1 becomes -32767, and 0.5 gives 16383.5, cut to 16383.
int16_t ToInt16(float v) {
    v = std::clamp(v, -1.f, 1.f);
    return static_cast<int16_t>(v * 32767.f);
}

// Keeps mono and stereo as they are; wider layouts keep their front pair.
// Grows the output once per block and writes in place: a sample at a time through push_back
// made decoding several times slower than reading the file.
void AppendFrames(const std::vector<float>& block, sf_count_t frames, int inChannels,
                  int outChannels, std::vector<int16_t>& out) {
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(frames) * static_cast<size_t>(outChannels));
    int16_t* write = out.data() + start;
    const float* read = block.data();
    // The reader steps by inChannels while the inner loop copies outChannels, so with six channels
    // in and two out, channels 2 to 5 are skipped. outChannels must not exceed inChannels.
    for (sf_count_t f = 0; f < frames; ++f, read += inChannels)
        for (int c = 0; c < outChannels; ++c) *write++ = ToInt16(read[c]);
}

bool CheckFileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Warning(fmt::format("Sound file {} cannot be read: {}", path.string(), ec.message()));
        return false;
    }
    if (bytes > kMaxSoundFileBytes) {
        Log::Warning(fmt::format("Sound file {} is too large ({} bytes)", path.string(), bytes));
        return false;
    }
    return true;
}

}  // namespace

std::optional<DecodedSound> DecodeSoundFile(const std::filesystem::path& path) {
    if (!CheckFileSize(path)) return std::nullopt;
    SF_INFO info{};
    SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // With no handle to ask, the null argument fetches the library's error from the failed
        // open.
        Log::Warning(
            fmt::format("Sound file {} does not decode: {}", path.string(), sf_strerror(nullptr)));
        return std::nullopt;
    }
    // The rate is widened before multiplying so the product cannot overflow an int. At 48000 Hz
    // the limit is 48000 * 900 = 43,200,000 frames.
    if (info.channels < 1 || info.samplerate < 1 ||
        info.frames > static_cast<sf_count_t>(info.samplerate) * kMaxDecodedSeconds) {
        Log::Warning(
            fmt::format("Sound file {} has an unusable layout ({} channels, {} Hz, {} "
                        "frames)",
                        path.string(), info.channels, info.samplerate, info.frames));
        return std::nullopt;
    }
    // Float reads normalise every source format to -1..1.
    sf_command(file.get(), SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);

    DecodedSound sound;
    sound.channels = std::min(info.channels, 2);
    sound.sampleRate = info.samplerate;
    // A negative frame count would turn into a huge size_t, hence the floor of 0.
    sound.samples.reserve(static_cast<size_t>(std::max<sf_count_t>(info.frames, 0)) *
                          static_cast<size_t>(sound.channels));
    constexpr sf_count_t kBlockFrames = 4096;
    std::vector<float> block(static_cast<size_t>(kBlockFrames * info.channels));
    for (;;) {
        // Counts are in frames, not samples, so the block holds 4096 * channels floats. A file of
        // 10000 frames arrives as 4096, 4096 and 1808, then 0 ends the loop; passing `got` keeps
        // the stale tail of the last block out.
        const sf_count_t got = sf_readf_float(file.get(), block.data(), kBlockFrames);
        if (got <= 0) break;
        AppendFrames(block, got, info.channels, sound.channels, sound.samples);
    }
    if (sound.samples.empty()) {
        Log::Warning(fmt::format("Sound file {} holds no audio", path.string()));
        return std::nullopt;
    }
    return sound;
}

}  // namespace lintas
