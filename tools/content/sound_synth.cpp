// The sound recipes.
#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "worldmap/noise.h"

namespace lintas::content {

namespace {

using worldmap::FractalNoise;
using worldmap::Rng;

constexpr double kTau = 6.283185307179586;
constexpr int kRate = 44100;

Sound Silence(double seconds) {
    Sound s;
    s.sampleRate = kRate;
    s.samples.assign(static_cast<size_t>(seconds * kRate), 0.f);
    return s;
}

// One-pole low-pass run twice round the buffer, so a looped buffer has no step at its seam.
void LowPassCircular(std::vector<float>& x, double cutoffHz) {
    const double a = 1.0 - std::exp(-kTau * cutoffHz / kRate);
    double y = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (float& v : x) {
            y += a * (v - y);
            if (pass == 1) v = static_cast<float>(y);
        }
    }
}

// Two-pole band-pass with zeros at 0 Hz and at the top (centre and bandwidth in Hz, about
// unit gain at the centre) run twice round the buffer, so it rings into its start from its
// end as a loop does.
void ResonateCircular(std::vector<float>& x, double centreHz, double bandwidthHz) {
    const double r = std::exp(-std::numbers::pi * bandwidthHz / kRate);
    const double c = 2.0 * r * std::cos(kTau * centreHz / kRate);
    const double gain = (1.0 - r * r) / 2.0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (float& v : x) {
            const double in = v;
            const double y = gain * (in - x2) + c * y1 - r * r * y2;
            x2 = x1;
            x1 = in;
            y2 = y1;
            y1 = y;
            if (pass == 1) v = static_cast<float>(y);
        }
    }
}

std::vector<float> Noise(size_t n, uint64_t seed) {
    Rng rng(seed);
    std::vector<float> x(n);
    for (float& v : x) v = static_cast<float>(rng.Signed());
    return x;
}

std::vector<float> BandNoise(size_t n, uint64_t seed, double lowHz, double highHz) {
    std::vector<float> wide = Noise(n, seed);
    std::vector<float> low = wide;
    LowPassCircular(wide, highHz);
    LowPassCircular(low, lowHz);
    for (size_t i = 0; i < n; ++i) wide[i] -= low[i];
    return wide;
}

void ScaleToRms(std::vector<float>& x, double rms) {
    double sum = 0;
    for (float v : x) sum += static_cast<double>(v) * v;
    if (sum <= 0) return;
    const double k = rms / std::sqrt(sum / static_cast<double>(x.size()));
    for (float& v : x) v = static_cast<float>(v * k);
}

void Normalize(Sound& s, float peak) {
    float m = 0;
    for (float v : s.samples) m = std::max(m, std::abs(v));
    if (m <= 0) return;
    for (float& v : s.samples) v *= peak / m;
}

// Short fades at both ends so a one-shot starts and stops without a click.
void FadeEnds(Sound& s, double seconds) {
    const size_t n = std::min(s.samples.size() / 2, static_cast<size_t>(seconds * s.sampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / n;
        s.samples[i] *= g;
        s.samples[s.samples.size() - 1 - i] *= g;
    }
}

// A struck partial: sine with exponential decay, added from `start` seconds.
void AddStrike(Sound& s, double start, double hz, double amplitude, double decay) {
    const auto first = static_cast<size_t>(start * kRate);
    for (size_t i = first; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i - first) / kRate;
        s.samples[i] += static_cast<float>(amplitude * std::exp(-t / decay) * std::sin(kTau * hz * t));
    }
}

}  // namespace

// Exhaust pulses, one per firing, each cylinder a little different in strength and timing
// (the same every cycle, so the loop closes), rung through the pipe's resonances; a diesel
// adds the sharp knock of its combustion, a petrol engine a soft intake hiss. Kept below
// 5 kHz so the loop stays round when the gearbox plays it at twice its speed.
Sound SynthEngineLoop(const EngineVoice& voice) {
    Sound s = Silence(1.0);
    const size_t n = s.samples.size();
    const int cylinders = std::max(1, voice.cylinders);
    const int cycles = std::max(1, voice.cycleHz);
    const int firings = cycles * cylinders;
    const double period = static_cast<double>(n) / firings;  // samples between firings
    Rng rng(voice.seed);
    std::vector<double> strength(cylinders), lag(cylinders);
    for (int c = 0; c < cylinders; ++c) {
        strength[c] = rng.Range(0.88, 1.0);
        lag[c] = rng.Range(-0.02, 0.02) * period;
    }
    std::vector<float> pulses(n, 0.f), knock(n, 0.f);
    // Each firing is a pressure kick: a quick rise and an exponential fall, sharper for the
    // diesel's hard combustion, rounder for the petrol engine.
    const double fall = period * (voice.diesel ? 0.1 : 0.18);
    const double rise = 0.0004 * kRate;
    const auto kickLength = static_cast<int>(5 * fall);
    const auto knockLength = static_cast<size_t>(0.006 * kRate);
    for (int k = 0; k < firings; ++k) {
        const int c = k % cylinders;
        const double at = k * period + lag[c];
        for (int i = 0; i < kickLength; ++i) {
            const double w = (1.0 - std::exp(-i / rise)) * std::exp(-i / fall);
            const auto idx = static_cast<size_t>(static_cast<long>(std::floor(at)) + i + static_cast<long>(n)) % n;
            pulses[idx] += static_cast<float>(strength[c] * w);
        }
        if (!voice.diesel) continue;
        const double hit = rng.Range(0.7, 1.0) * strength[c];
        for (size_t i = 0; i < knockLength; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const auto idx = (static_cast<size_t>(std::lround(at + n)) + i) % n;
            knock[idx] += static_cast<float>(hit * std::exp(-t / 0.0012) * rng.Signed());
        }
    }
    double mean = 0;
    for (float v : pulses) mean += v;
    mean /= static_cast<double>(n);
    for (float& v : pulses) v -= static_cast<float>(mean);

    // The pipe and body: a boom a few firings up and a higher throat, each brought to the
    // same strength before they are weighed, so every band is heard.
    std::vector<float> boom = pulses, throat = pulses;
    ResonateCircular(boom, voice.diesel ? 180.0 : 260.0, 90.0);
    ResonateCircular(throat, voice.diesel ? 520.0 : 780.0, 260.0);
    std::vector<float> clatter = knock;
    ResonateCircular(clatter, 2200.0, 1400.0);
    std::vector<float> hiss = BandNoise(n, voice.seed + 7, voice.diesel ? 300 : 600, voice.diesel ? 1500 : 3000);
    for (size_t i = 0; i < n; ++i) {
        // Intake and exhaust breathe with each firing.
        const double firingPhase = std::fmod(static_cast<double>(i) / period, 1.0);
        hiss[i] *= static_cast<float>(0.35 + 0.65 * std::pow(0.5 + 0.5 * std::cos(kTau * firingPhase), 2.0));
    }
    for (auto* part : {&pulses, &boom, &throat, &clatter, &hiss}) ScaleToRms(*part, 1.0);
    // Weights of kick, boom, throat, knock and breath.
    const double w[5] = {voice.diesel ? 0.6 : 0.8, 0.7, voice.diesel ? 0.5 : 0.6, voice.diesel ? 0.75 : 0.0,
                         voice.diesel ? 0.15 : 0.3};
    for (size_t i = 0; i < n; ++i)
        s.samples[i] = static_cast<float>(w[0] * pulses[i] + w[1] * boom[i] + w[2] * throat[i] +
                                          w[3] * clatter[i] + w[4] * hiss[i]);
    LowPassCircular(s.samples, 5000.0);
    Normalize(s, 0.8f);
    return s;
}

Sound SynthTyreSkid() {
    // A squeal wandering round 1 kHz over rough band noise; looped while the tyres slide.
    // The wobbles run whole cycles in the second, so the phase closes at the seam.
    Sound s = Silence(1.0);
    std::vector<float> hiss = BandNoise(s.samples.size(), 11, 400, 4000);
    double phase = 0;
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double hz = 1000 + 60 * std::sin(kTau * 3 * t) + 25 * std::sin(kTau * 7 * t);
        phase += kTau * hz / kRate;
        s.samples[i] = static_cast<float>(0.5 * std::sin(phase) + 2.0 * hiss[i]);
    }
    Normalize(s, 0.7f);
    return s;
}

Sound SynthImpactSoft() {
    Sound s = Silence(0.45);
    std::vector<float> thud = Noise(s.samples.size(), 21);
    LowPassCircular(thud, 300);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::exp(-t / 0.08);
        s.samples[i] = static_cast<float>(env * (std::sin(kTau * 70 * t) + 3.0 * thud[i]));
    }
    FadeEnds(s, 0.002);
    Normalize(s, 0.8f);
    return s;
}

Sound SynthImpactHard() {
    Sound s = Silence(0.9);
    std::vector<float> crash = BandNoise(s.samples.size(), 31, 200, 6000);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s.samples[i] = static_cast<float>(std::exp(-t / 0.12) * 3.0 * crash[i]);
    }
    // Sheet metal rings at a few unrelated frequencies.
    for (double hz : {437.0, 1123.0, 1789.0, 2911.0}) AddStrike(s, 0.0, hz, 0.25, 0.18);
    AddStrike(s, 0.0, 55.0, 0.8, 0.1);
    FadeEnds(s, 0.002);
    Normalize(s, 0.9f);
    return s;
}

Sound SynthLampClick() {
    // The relay of the brake lamp: a dry tick with a faint ping.
    Sound s = Silence(0.06);
    std::vector<float> tick = BandNoise(s.samples.size(), 41, 1500, 9000);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s.samples[i] = static_cast<float>(std::exp(-t / 0.004) * 4.0 * tick[i]);
    }
    AddStrike(s, 0.0, 2400.0, 0.15, 0.01);
    FadeEnds(s, 0.0005);
    Normalize(s, 0.6f);
    return s;
}

Sound SynthWiper() {
    // One sweep across and back: a rubber swish over a motor hum.
    Sound s = Silence(1.2);
    std::vector<float> swish = BandNoise(s.samples.size(), 51, 600, 3500);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double sweep = std::pow(std::abs(std::sin(kTau * t / 1.2)), 1.5);
        s.samples[i] = static_cast<float>(sweep * 2.5 * swish[i] + 0.12 * std::sin(kTau * 100 * t));
    }
    FadeEnds(s, 0.01);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthRailBell() {
    // Two strikes a second for two seconds: loops on the strike rhythm.
    Sound s = Silence(2.0);
    for (int k = 0; k < 4; ++k) {
        const double at = k * 0.5;
        for (auto [hz, gain] : {std::pair{820.0, 1.0}, {1990.0, 0.5}, {3150.0, 0.3}, {4410.0, 0.15}}) {
            AddStrike(s, at, hz, gain, 0.16);
        }
    }
    // The tail of the last strike wraps round onto the start.
    Sound tail = Silence(0.5);
    for (auto [hz, gain] : {std::pair{820.0, 1.0}, {1990.0, 0.5}, {3150.0, 0.3}, {4410.0, 0.15}}) {
        for (size_t i = 0; i < tail.samples.size(); ++i) {
            const double t = 0.5 + static_cast<double>(i) / kRate;
            tail.samples[i] += static_cast<float>(gain * std::exp(-t / 0.16) * std::sin(kTau * hz * t));
        }
    }
    for (size_t i = 0; i < tail.samples.size(); ++i) s.samples[i] += tail.samples[i];
    Normalize(s, 0.7f);
    return s;
}

Sound SynthCityAmbience() {
    // Driving into a city: the traffic's murmur swells in and fades away over ten seconds,
    // with horns, motorbikes passing and a street seller's bell.
    Sound s = Silence(10.0);
    std::vector<float> murmur = Noise(s.samples.size(), 61);
    LowPassCircular(murmur, 350);
    std::vector<float> babble = BandNoise(s.samples.size(), 62, 300, 2500);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double swell = std::sin(std::numbers::pi * t / 10.0);  // in and out again
        const double chatter = 0.5 + 0.5 * std::sin(kTau * 3.0 * t) * std::sin(kTau * 1.75 * t);
        s.samples[i] = static_cast<float>(swell * (3.0 * murmur[i] + 0.6 * chatter * babble[i]));
    }
    Rng rng(63);
    for (int horn = 0; horn < 6; ++horn) {
        const double at = rng.Range(0.8, 8.5);
        const double hz = rng.Range(380, 520);
        const auto first = static_cast<size_t>(at * kRate);
        const auto length = static_cast<size_t>(rng.Range(0.2, 0.5) * kRate);
        for (size_t i = 0; i < length && first + i < s.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min(1.0, std::min(t, static_cast<double>(length - i) / kRate) / 0.03);
            const double tone = std::sin(kTau * hz * t) + 0.5 * std::sin(kTau * hz * 1.26 * t);
            s.samples[first + i] += static_cast<float>(0.08 * env * tone);
        }
    }
    // Motorbikes: a buzzing two-stroke rising and falling as it goes by.
    for (int bike = 0; bike < 3; ++bike) {
        const double at = rng.Range(1.0, 7.0), pass = rng.Range(1.5, 2.5), hz = rng.Range(90, 130);
        double phase = 0.0;
        for (size_t i = static_cast<size_t>(at * kRate); i < s.samples.size(); ++i) {
            const double t = static_cast<double>(i) / kRate - at;
            if (t > pass) break;
            const double near = std::sin(std::numbers::pi * t / pass);
            phase += kTau * hz * (1.0 + 0.06 * (0.5 - t / pass)) / kRate;  // Doppler's drop
            const double buzz = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.3 * std::sin(3 * phase);
            s.samples[i] += static_cast<float>(0.05 * near * near * buzz);
        }
    }
    for (double at : {3.1, 3.5, 6.7}) AddStrike(s, at, 2349.0, 0.12, 0.25);  // ting, ting
    FadeEnds(s, 0.5);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthTownAmbience() {
    // Driving into a town: a rooster, birds in the trees, a motorbike, and a few notes of a
    // gamelan's bronze keys in the five-note scale, over quiet rustling; eight seconds.
    Sound s = Silence(8.0);
    std::vector<float> leaves = BandNoise(s.samples.size(), 71, 800, 5000);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s.samples[i] = static_cast<float>(0.25 * std::sin(std::numbers::pi * t / 8.0) * leaves[i]);
    }
    // The rooster: a rising, then falling, buzzy call.
    {
        const double at = 0.6, length = 1.6;
        double phase = 0.0;
        for (size_t i = static_cast<size_t>(at * kRate); i < static_cast<size_t>((at + length) * kRate); ++i) {
            const double t = (static_cast<double>(i) / kRate - at) / length;
            const double hz = 520 + 380 * std::sin(std::numbers::pi * std::min(1.0, t * 1.6)) - 150 * t;
            phase += kTau * hz / kRate;
            const double env = std::sin(std::numbers::pi * t) * (t < 0.2 ? 0.6 : 1.0);
            const double voice = std::sin(phase) + 0.6 * std::sin(2 * phase) + 0.35 * std::sin(3 * phase);
            s.samples[i] += static_cast<float>(0.12 * env * voice * (0.8 + 0.2 * std::sin(kTau * 28 * t)));
        }
    }
    Rng rng(72);
    for (int chirp = 0; chirp < 14; ++chirp) {
        const double at = rng.Range(0.2, 7.6), hz = rng.Range(2800, 4200);
        double phase = 0.0;
        for (size_t i = 0; i < static_cast<size_t>(0.09 * kRate); ++i) {
            const size_t k = static_cast<size_t>(at * kRate) + i;
            if (k >= s.samples.size()) break;
            const double t = static_cast<double>(i) / (0.09 * kRate);
            phase += kTau * hz * (1.0 + 0.3 * t) / kRate;
            s.samples[k] += static_cast<float>(0.05 * std::sin(std::numbers::pi * t) * std::sin(phase));
        }
    }
    // Slendro-like keys, struck and ringing.
    const double keys[] = {293.0, 336.0, 388.0, 445.0, 512.0};
    const int tune[] = {0, 2, 1, 3, 2, 4};
    for (int n = 0; n < 6; ++n) {
        const double hz = keys[tune[n]];
        AddStrike(s, 3.4 + n * 0.55, hz, 0.25, 0.9);
        AddStrike(s, 3.4 + n * 0.55, hz * 2.76, 0.06, 0.3);  // the bronze's bright partial
    }
    FadeEnds(s, 0.4);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthUiClick() {
    Sound s = Silence(0.04);
    AddStrike(s, 0.0, 3200.0, 1.0, 0.006);
    AddStrike(s, 0.0, 1600.0, 0.5, 0.01);
    FadeEnds(s, 0.0005);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthUiConfirm() {
    Sound s = Silence(0.22);
    AddStrike(s, 0.0, 880.0, 1.0, 0.05);
    AddStrike(s, 0.08, 1320.0, 1.0, 0.07);
    FadeEnds(s, 0.001);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthFareCoin() {
    // Coins dropped in the fare tin: two bright rings a moment apart.
    Sound s = Silence(0.45);
    AddStrike(s, 0.0, 2093.0, 1.0, 0.12);
    AddStrike(s, 0.09, 2637.0, 0.8, 0.16);
    FadeEnds(s, 0.001);
    Normalize(s, 0.5f);
    return s;
}

Sound SynthGateBeep() {
    Sound s = Silence(0.25);
    AddStrike(s, 0.0, 1760.0, 1.0, 0.4);
    FadeEnds(s, 0.003);
    Normalize(s, 0.4f);
    return s;
}

std::vector<NamedSound> SynthCommonSounds() {
    return {
        {"skid.wav", SynthTyreSkid()},        {"impact_soft.wav", SynthImpactSoft()},
        {"impact_hard.wav", SynthImpactHard()}, {"lamp_click.wav", SynthLampClick()},
        {"wiper.wav", SynthWiper()},          {"rail_bell.wav", SynthRailBell()},
        {"city_ambience.wav", SynthCityAmbience()}, {"town_ambience.wav", SynthTownAmbience()},
        {"ui_click.wav", SynthUiClick()},
        {"ui_confirm.wav", SynthUiConfirm()}, {"koin.wav", SynthFareCoin()},
        {"gerbang_tiket.wav", SynthGateBeep()},
    };
}

}  // namespace lintas::content
