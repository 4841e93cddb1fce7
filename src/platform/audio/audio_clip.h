// AudioClip: a sound the sources play. Either decoded into memory (WAV, OGG, FLAC, or PCM made in
// code) or streamed from an MP3 file, which is decoded only while it plays.
// Depends on the decoders in this folder.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/pcm_stream.h"

namespace lintas {

class AudioClip {
public:
    // Samples are interleaved floats in -1..1; a partial last frame is dropped.
    static std::shared_ptr<AudioClip> Create(std::string name, std::span<const float> samples,
                                             int channels, int frequency);
    // WAV, OGG or FLAC; logs and returns nothing when the file does not decode.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    // MP3 played from the file as it goes; logs and returns nothing when it does not decode.
    // The reader made while loading serves the first play, so a play never scans the file on
    // the main thread.
    static std::shared_ptr<AudioClip> LoadStreamedMp3(const std::filesystem::path& path);
    // A clip streamed from readers that `open` makes (a video's sound); `frames` is its length.
    using StreamOpener = std::function<std::unique_ptr<PcmStream>()>;
    static std::shared_ptr<AudioClip> CreateStreamed(std::string name, int channels,
                                                     int frequency, int64_t frames,
                                                     StreamOpener open);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const;                        // seconds at pitch 1
    [[nodiscard]] int64_t samples() const { return frames_; }  // frames per channel
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] bool streamed() const { return static_cast<bool>(open_); }

    // Decoded frames of an in-memory clip (empty for a streamed one).
    [[nodiscard]] std::span<const int16_t> data() const { return pcm_; }

    // A fresh reader from the start: the file decoder of a streamed clip, or a view of memory.
    // Nothing when the file has gone since the clip was made (logged).
    [[nodiscard]] std::unique_ptr<PcmStream> OpenStream() const;

private:
    AudioClip() = default;

    std::string name_;
    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
    std::vector<int16_t> pcm_;
    StreamOpener open_;
    mutable std::mutex primedMutex_;
    mutable std::unique_ptr<PcmStream> primed_;  // handed out by the first OpenStream
};

}  // namespace lintas
