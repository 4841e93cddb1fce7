// Cost of the audio system's pass after the late update: placing the listener, syncing every
// playing source (listener-space position, Doppler velocity, gains) and advancing the clocks.
// Traffic, walkers and the city add up to a few hundred sources in a busy route scene.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"

namespace lintas {
namespace {

// The silent backend's clocks, or OpenAL Soft's sources (run with ALSOFT_DRIVERS=null to
// leave out a sound card's mixing).
void AudioFrame(benchmark::State& state, AudioOutput output) {
    World world;
    AudioEngine engine(output);
    if (output == AudioOutput::Device && engine.silent()) {
        state.SkipWithError("no OpenAL device opens");
        return;
    }
    AudioSystem system(world, engine);
    auto clip = AudioClip::Create("engine", std::vector<float>(44100, 0.f), 1, 44100);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = world.CreateGameObject("car");
        object->transform().SetPosition({static_cast<float>(i), 0.f, static_cast<float>(i % 17)});
        auto* source = object->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = true;
        source->spatialBlend = 1.f;
        source->Play();
        sources.push_back(source);
    }
    float x = 0.f;
    for (auto _ : state) {
        x += 0.1f;
        for (AudioSource* source : sources) source->transform().SetPosition({x, 0.f, 1.f});
        system.LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_AudioFrame(benchmark::State& state) { AudioFrame(state, AudioOutput::Silent); }
void BM_AudioFrameOpenAl(benchmark::State& state) { AudioFrame(state, AudioOutput::Device); }
BENCHMARK(BM_AudioFrame)->Arg(64)->Arg(256);
BENCHMARK(BM_AudioFrameOpenAl)->Arg(64)->Arg(256);

}  // namespace
}  // namespace lintas
