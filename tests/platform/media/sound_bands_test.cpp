// The spectrum puts a tone in the band that holds its pitch, and silence nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/media/sound_bands.h"

namespace lintas {
namespace {

// Makes sine tones as 16-bit PCM and checks which band ComputeSpectrum lifts and by how much. A
// tone is exactly one window long, with the same sample written for each channel in turn, so the
// channel count passed on must match.
std::vector<int16_t> Tone(double hz, int rate, int channels, double amplitude) {
    std::vector<int16_t> pcm;
    for (int i = 0; i < kSpectrumWindow; ++i)
        for (int c = 0; c < channels; ++c)
            pcm.push_back(static_cast<int16_t>(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate)));
    return pcm;
}

// Gives the index of the highest band, the first one on a tie.
int Loudest(const std::vector<float>& bands) {
    return static_cast<int>(std::max_element(bands.begin(), bands.end()) - bands.begin());
}

TEST(Spectrum, ATonePeaksInItsOwnBandAndLouderIsHigher) {
    const auto low = ComputeSpectrum(Tone(100, 44100, 1, 0.5), 1, 44100, 16);
    const auto high = ComputeSpectrum(Tone(5000, 44100, 2, 0.5), 2, 44100, 16);
    EXPECT_LT(Loudest(low), 4);
    EXPECT_GT(Loudest(high), 10);
    EXPECT_GT(low[size_t(Loudest(low))], 0.8f);
    const auto quiet = ComputeSpectrum(Tone(5000, 44100, 2, 0.01), 2, 44100, 16);
    // 0.01 against 0.5 is fifty times weaker, about 34 dB, and has to show as a clear drop in the
    // same band.
    EXPECT_LT(quiet[size_t(Loudest(high))], high[size_t(Loudest(high))] - 0.3f);
}

TEST(Spectrum, SilenceAndShortOrOddInputGiveQuietBands) {
    // Two samples for each frame of the window, as the data is read as stereo.
    const std::vector<int16_t> silence(kSpectrumWindow * 2, 0);
    for (float level : ComputeSpectrum(silence, 2, 48000, 8)) EXPECT_EQ(level, 0.f);
    const std::vector<int16_t> few = {1000, -1000, 500};
    EXPECT_EQ(ComputeSpectrum(few, 1, 48000, 8).size(), 8u);
    // Without channels the bands still come back, at zero. Without bands the result is empty.
    EXPECT_TRUE(ComputeSpectrum(few, 0, 48000, 8)[0] == 0.f);
    EXPECT_TRUE(ComputeSpectrum(few, 1, 48000, 0).empty());
}

}  // namespace
}  // namespace lintas
