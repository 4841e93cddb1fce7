// Band loudness by FFT; see sound_bands.h.
#include "platform/media/sound_bands.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace lintas {
namespace {

// In-place radix-2 FFT; the size is a power of two.
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    // Puts the samples in bit-reversed order, which the in-place passes below need. j counts with
    // its bits mirrored, the carry running downwards: for n = 8 it goes 0, 4, 2, 6, 1, 5, 3, 7.
    // Testing i < j swaps each pair once; swapping twice would undo it.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins neighbouring transforms of len / 2 into ones of len, so 1024 samples take
    // ten passes.
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.f, 0.f);
            for (size_t k = 0; k < len / 2; ++k) {
                const std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Averages the channels, scales to -1..1 and fades both ends with the Hann curve, which limits
// leakage between bins. Frames past kSpectrumWindow are ignored, and missing ones stay zero.
std::vector<std::complex<float>> WindowedMono(std::span<const int16_t> pcm, int channels) {
    std::vector<std::complex<float>> out(kSpectrumWindow);
    const size_t frames = channels > 0 ? pcm.size() / static_cast<size_t>(channels) : 0;
    const size_t used = std::min<size_t>(frames, kSpectrumWindow);
    for (size_t f = 0; f < used; ++f) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) sum += pcm[f * static_cast<size_t>(channels) + c];
        const float hann = 0.5f - 0.5f * std::cos(2.f * std::numbers::pi_v<float> *
                                                  static_cast<float>(f) / (kSpectrumWindow - 1));
        out[f] = sum / (32768.f * static_cast<float>(channels)) * hann;
    }
    return out;
}

}  // namespace

std::vector<float> ComputeSpectrum(std::span<const int16_t> interleaved, int channels,
                                   int sampleRate, int bands) {
    std::vector<float> levels(static_cast<size_t>(std::max(bands, 0)), 0.f);
    if (bands <= 0 || channels <= 0 || sampleRate <= 0) return levels;
    std::vector<std::complex<float>> bins = WindowedMono(interleaved, channels);
    Fft(bins);
    const float binHz = static_cast<float>(sampleRate) / kSpectrumWindow;
    const float low = 40.f, high = std::min(16000.f, sampleRate / 2.f);
    // A full-scale sine through the Hann window peaks at a quarter of the window size.
    const float fullScale = kSpectrumWindow / 4.f;
    for (int b = 0; b < bands; ++b) {
        // Equal ratios, not equal widths: with 10 bands up to 16 kHz each edge is 400^(1/10),
        // about 1.82 times the one before, so 40, 73, 133 Hz and so on.
        const float from = low * std::pow(high / low, static_cast<float>(b) / bands);
        const float to = low * std::pow(high / low, static_cast<float>(b + 1) / bands);
        // Starts at bin 1 to leave out the constant offset in bin 0: at 44100 Hz a bin is about 43
        // Hz wide, so 40 Hz would fall in bin 0. A band gets at least one bin, so narrow low bands
        // may share one.
        const int first = std::clamp(static_cast<int>(from / binHz), 1, kSpectrumWindow / 2);
        const int last = std::clamp(static_cast<int>(std::ceil(to / binHz)), first + 1,
                                    kSpectrumWindow / 2 + 1);
        float peak = 0.f;
        for (int i = first; i < last; ++i) peak = std::max(peak, std::abs(bins[size_t(i)]));
        // The floor keeps silence from reaching log10(0). A peak of 25.6 against 256 is -20 dB,
        // which becomes 40 / 60, about 0.67.
        const float db = 20.f * std::log10(std::max(peak / fullScale, 1e-6f));
        levels[size_t(b)] = std::clamp((db + 60.f) / 60.f, 0.f, 1.f);
    }
    return levels;
}

}  // namespace lintas
