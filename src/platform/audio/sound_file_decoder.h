// Whole-file decoding of WAV, OGG and FLAC through libsndfile into 16-bit PCM in memory.
// Files come from the player's folders too, so size and duration are capped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace lintas {

struct DecodedSound {
    int channels = 0;  // 1 or 2; wider files are mixed down to stereo
    int sampleRate = 0;
    std::vector<int16_t> samples;  // interleaved
};

inline constexpr std::uintmax_t kMaxSoundFileBytes = 64u << 20;
inline constexpr int kMaxDecodedSeconds = 15 * 60;

// Logs and returns nothing when the file is missing, too big or does not decode.
std::optional<DecodedSound> DecodeSoundFile(const std::filesystem::path& path);

}  // namespace lintas
