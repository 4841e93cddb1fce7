/*
 * Makes test tones, writes and reads them through libsndfile, and sets OpenAL up to record its mix
 * to a file. Samples travel as interleaved floats from Sine to WriteSound, while ReadSound returns
 * just the first channel, ready for ZeroCrossingFrequency. The files live in temporary folders
 * that vanish with their owner, so a recording must be read while its folder still exists.
 */
#include "platform/audio/sound_fixtures.h"

#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>

namespace lintas::testing {

TempFolder::TempFolder() {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer. It returns
    // a pointer into that buffer, which path_ copies before the string goes away.
    std::string pattern = (std::filesystem::temp_directory_path() / "lintas-audio-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With the error code, a file that cannot be removed does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

void WaveDriver::SetUp() {
    folder_ = std::make_unique<TempFolder>();
    wav = folder_->path() / "heard.wav";
    const auto conf = folder_->path() / "alsoft.conf";
    // The temporary stream closes with this statement, so the configuration is complete before the
    // variables point to it.
    std::ofstream(conf) << "[general]\ndrivers = wave\nfrequency = 44100\nchannels = mono\n"
                           "[wave]\nfile = "
                        << wav.string() << "\n";
    // The final 1 replaces a value already set in the caller's environment.
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
}

std::vector<float> Sine(float frequency, float seconds, int rate, int channels) {
    const auto frames = static_cast<size_t>(seconds * static_cast<float>(rate));
    std::vector<float> out;
    out.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        // The phase is computed afresh from the index in double precision, so rounding does not
        // build up over a long tone.
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate;
        for (int c = 0; c < channels; ++c)
            out.push_back(0.5f * static_cast<float>(std::sin(phase)));
    }
    return out;
}

bool WriteSound(const std::filesystem::path& path, int format, const std::vector<float>& samples,
                int rate, int channels) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    // Unsupported combinations are turned away before sf_open can create a file.
    if (!sf_format_check(&info)) return false;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return false;
    // Counted in frames; integer division leaves out an incomplete last one.
    const auto frames = static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels));
    const bool ok = sf_writef_float(file, samples.data(), frames) == frames;
    sf_close(file);
    return ok;
}

ReadBack ReadSound(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ReadBack back;
    // A file that cannot be opened gives rate 0 and no samples.
    if (!file) return back;
    back.rate = info.samplerate;
    // libsndfile writes one value per channel for each frame, so the buffer must be that wide even
    // though only the first is kept.
    std::vector<float> frame(static_cast<size_t>(info.channels));
    while (sf_readf_float(file, frame.data(), 1) == 1) back.mono.push_back(frame[0]);
    sf_close(file);
    return back;
}

double ZeroCrossingFrequency(const std::vector<float>& samples, int rate) {
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // Below zero, then at or above it, counts a sample of exactly 0 once. The step test drops
        // faint noise: a 440 Hz tone of amplitude 0.5 at 44.1 kHz rises by about 0.031 per sample
        // here.
        if (samples[i - 1] < 0.f && samples[i] >= 0.f &&
            std::fabs(samples[i] - samples[i - 1]) > 1e-3f) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    // n crossings enclose n - 1 periods: crossings at samples 100, 200 and 300 at 44100 Hz give 2
    // * 44100 / 200 = 441 Hz. Two crossings have different indices, so the divisor is not zero.
    return static_cast<double>(crossings - 1) * rate / static_cast<double>(last - first);
}

}  // namespace lintas::testing
