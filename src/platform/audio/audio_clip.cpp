// AudioClip construction and readers; see audio_clip.h.
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "platform/audio/mp3_stream.h"
#include "platform/audio/sound_file_decoder.h"
#include "platform/core/log.h"

namespace lintas {
namespace {

// Reads a clip's samples through a span without owning them, so the clip must outlive the reader.
// Each reader has its own cursor, which lets several play one clip at once.
class MemoryPcmStream final : public PcmStream {
public:
    MemoryPcmStream(std::span<const int16_t> pcm, int channels, int rate)
        : pcm_(pcm), channels_(channels), rate_(rate) {}

    [[nodiscard]] int channels() const override { return channels_; }
    [[nodiscard]] int sampleRate() const override { return rate_; }

    size_t Read(std::span<int16_t> out) override {
        // A request past the end is cut short, and at the end the result is 0.
        const size_t count = std::min(out.size(), pcm_.size() - cursor_);
        std::memcpy(out.data(), pcm_.data() + cursor_, count * sizeof(int16_t));
        cursor_ += count;
        // The cursor counts single samples but the result counts frames: 6 samples of stereo are 3
        // frames. `out` should hold whole frames, or the cursor stops between the channels of one.
        return count / static_cast<size_t>(channels_);
    }

    bool Seek(int64_t frame) override {
        const auto sample = static_cast<size_t>(frame) * static_cast<size_t>(channels_);
        // Seeking to exactly the end is allowed and makes the next Read return 0. A refused seek
        // leaves the cursor where it was.
        if (frame < 0 || sample > pcm_.size()) return false;
        cursor_ = sample;
        return true;
    }

private:
    std::span<const int16_t> pcm_;
    int channels_;
    int rate_;
    size_t cursor_ = 0;
};

std::string StemOf(const std::filesystem::path& path) {
    return path.stem().string();
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency) {
    // Checked before anything else because the frame count below divides by `channels`.
    if (channels < 1 || channels > 2 || frequency < 1) {
        Log::Warning(fmt::format("Audio clip {}: {} channels at {} Hz is not playable", name,
                                 channels, frequency));
        return nullptr;
    }
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // Integer division drops a partial frame: 7 stereo samples make 3 frames, and the 6 samples
    // kept set the range converted below.
    clip->frames_ = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
    clip->pcm_.resize(static_cast<size_t>(clip->frames_) * static_cast<size_t>(channels));
    std::transform(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(clip->pcm_.size()),
                   clip->pcm_.begin(), [](float v) {
                       // Clamped before scaling, since a value such as 1.5 would not fit into 16
                       // bits. Full scale is 32767 both ways, so -1 becomes -32767, and 0.5
                       // becomes 16383.
                       return static_cast<int16_t>(std::clamp(v, -1.f, 1.f) * 32767.f);
                   });
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    auto decoded = DecodeSoundFile(path);
    if (!decoded) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = StemOf(path);
    clip->channels_ = decoded->channels;
    clip->frequency_ = decoded->sampleRate;
    // The decoder's samples are interleaved, hence the division. It has to happen before they are
    // moved out on the next line.
    clip->frames_ = static_cast<int64_t>(decoded->samples.size()) / decoded->channels;
    clip->pcm_ = std::move(decoded->samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadStreamedMp3(const std::filesystem::path& path) {
    auto stream = Mp3Stream::Open(path);
    if (!stream) return nullptr;
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = StemOf(path);
    clip->channels_ = stream->channels();
    clip->frequency_ = stream->sampleRate();
    clip->frames_ = stream->totalFrames();
    // The path is captured by value because the opener lives as long as the clip. Setting open_ is
    // also what makes streamed() true.
    clip->open_ = [path]() -> std::unique_ptr<PcmStream> { return Mp3Stream::Open(path); };
    // Moved last, after the format and length have been read from it.
    clip->primed_ = std::move(stream);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, int channels,
                                                     int frequency, int64_t frames,
                                                     StreamOpener open) {
    // An empty opener is refused too: streamed() would be false for it, and the clip would pass
    // for an in-memory one without samples.
    if (channels < 1 || channels > 2 || frequency < 1 || !open) {
        Log::Warning(fmt::format("Audio clip {}: {} channels at {} Hz is not playable", name,
                                 channels, frequency));
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    // A negative length is stored as 0, so length() does not go below zero.
    clip->frames_ = std::max<int64_t>(frames, 0);
    clip->open_ = std::move(open);
    return clip;
}

float AudioClip::length() const {
    // Divided as double because float holds whole numbers exactly only up to 16777216, which is
    // about 380 seconds of frames at 44100 Hz.
    return static_cast<float>(static_cast<double>(frames_) / frequency_);
}

std::unique_ptr<PcmStream> AudioClip::OpenStream() const {
    if (!streamed()) return std::make_unique<MemoryPcmStream>(pcm_, channels_, frequency_);
    {
        // The lock lets threads opening the same clip at once agree on who gets the primed reader.
        // Its scope ends before open_(), so opening a file does not hold up the others.
        std::lock_guard lock(primedMutex_);
        // Moving out leaves primed_ null, so later calls fall through to the opener.
        if (primed_) return std::move(primed_);
    }
    return open_();
}

}  // namespace lintas
