// Spectrum: the loudness of a piece of sound in bands spaced evenly by pitch, for the players'
// spectrum displays. A Hann-windowed FFT of the mono mix; each band is the strongest bin in
// its range, in decibels mapped to 0..1 (-60 dB and below is 0, full scale is 1).
// Depends on the standard library.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lintas {

inline constexpr int kSpectrumWindow = 1024;  // frames analysed at a time

// `interleaved` holds whole frames of `channels` samples; fewer than kSpectrumWindow frames
// are padded with silence. Bands run from 40 Hz to 16 kHz (or half the rate, if lower).
[[nodiscard]] std::vector<float> ComputeSpectrum(std::span<const int16_t> interleaved,
                                                 int channels, int sampleRate, int bands);

}  // namespace lintas
