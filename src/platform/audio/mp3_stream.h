// Mp3Stream: an MPEG audio file decoded piece by piece through libmpg123, so long music files
// never sit decoded in memory. Output is 16-bit at the file's own rate and channel count.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/audio/pcm_stream.h"

struct mpg123_handle_struct;

namespace lintas {

class Mp3Stream final : public PcmStream {
public:
    // Logs and returns nothing when the file does not open or is not MPEG audio.
    static std::unique_ptr<Mp3Stream> Open(const std::filesystem::path& path);
    ~Mp3Stream() override;

    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    [[nodiscard]] int channels() const override { return channels_; }
    [[nodiscard]] int sampleRate() const override { return rate_; }
    // Frames in the whole file, found by scanning its frame headers once.
    [[nodiscard]] int64_t totalFrames() const { return totalFrames_; }

    size_t Read(std::span<int16_t> out) override;
    bool Seek(int64_t frame) override;

private:
    explicit Mp3Stream(mpg123_handle_struct* handle);

    mpg123_handle_struct* handle_;
    int channels_ = 0;
    int rate_ = 0;
    int64_t totalFrames_ = 0;
};

}  // namespace lintas
