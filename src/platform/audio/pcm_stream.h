// PcmStream: a pull source of interleaved signed 16-bit frames (decoded files, memory clips).
// Depends on nothing but the standard library; the audio backends read clips through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace lintas {

class PcmStream {
public:
    virtual ~PcmStream() = default;

    [[nodiscard]] virtual int channels() const = 0;
    [[nodiscard]] virtual int sampleRate() const = 0;

    // Fills `out` (a whole number of frames) and returns the frames written; 0 means the end.
    virtual size_t Read(std::span<int16_t> out) = 0;

    // Moves to an absolute frame; false when the stream cannot get there.
    virtual bool Seek(int64_t frame) = 0;
};

}  // namespace lintas
