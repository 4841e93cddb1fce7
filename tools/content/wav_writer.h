// 16-bit PCM mono WAV files for the synthesized sounds. Standard library only.
#pragma once

#include <filesystem>
#include <vector>

namespace lintas::content {

struct Sound {
    int sampleRate = 44100;
    std::vector<float> samples;  // -1..1, clipped on writing

    [[nodiscard]] double seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

bool WriteWav(const Sound& sound, const std::filesystem::path& file);
// Reads back a file written by WriteWav (mono 16-bit PCM); false when it is not one.
bool ReadWav(const std::filesystem::path& file, Sound& sound);

}  // namespace lintas::content
