// Cost of the audio system's pass after the late update: placing the listener, syncing every
// playing source (listener-space position, Doppler velocity, gains) and advancing the clocks.
// Traffic, walkers and the city add up to a few hundred sources in a busy route scene.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"

namespace lintas {
namespace {

void BM_AudioFrame(benchmark::State& state) {
    World world;
    AudioEngine engine(AudioOutput::Silent);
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
BENCHMARK(BM_AudioFrame)->Arg(64)->Arg(256);

}  // namespace
}  // namespace lintas
