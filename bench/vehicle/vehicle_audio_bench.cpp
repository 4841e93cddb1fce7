// Cost of the player vehicle's audio step each frame: the brake lamps, the cab wheel, the
// engine through the simulated gearbox and the skid from six wheels' slip, with every
// source set, measured on a coach rolling on a yard. The physics steps are outside the
// measured part: only VehicleManager's own frame is timed.
#include <benchmark/benchmark.h>

#include "platform/audio/audio_engine.h"
#include "platform/core/world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "vehicle/vehicle_manager.h"

namespace lintas {
namespace {

GameObject* Child(World& world, GameObject& parent, const char* name, Vector3 local) {
    GameObject* child = world.CreateGameObject(name);
    child->transform().SetParent(&parent.transform(), false);
    child->transform().SetLocalPosition(local);
    return child;
}

AudioSource* Source(World& world, GameObject& parent, const char* name) {
    auto* source = Child(world, parent, name, {})->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.f;
    source->clip = AudioClip::Create(name, std::vector<float>(44100, 0.1f), 1, 44100);
    return source;
}

void BM_VehicleAudioStep(benchmark::State& state) {
    World world;
    PhysicsSystem physics(world);
    AudioEngine audio(AudioOutput::Silent);
    GameObject* ground = world.CreateGameObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 2000});
    GameObject* coach = world.CreateGameObject("Coach");
    coach->transform().SetPosition({0, 0.05f, 0});
    coach->AddComponent<Rigidbody>();
    for (Vector3 p : {Vector3(-1.f, 0.65f, 3.8f), Vector3(1.f, 0.65f, 3.8f), Vector3(-1.f, 0.65f, -2.2f),
                      Vector3(1.f, 0.65f, -2.2f), Vector3(-1.f, 0.65f, -3.6f), Vector3(1.f, 0.65f, -3.6f)})
        Child(world, *coach, "Wheel", p)->AddComponent<WheelCollider>();
    auto* vehicle = coach->AddComponent<VehicleController>();
    auto* m = coach->AddComponent<VehicleManager>();
    m->LampuNyalaBelakang = Child(world, *coach, "LampuNyalaBelakang", {0, 1, -6});
    m->LampuBelakang = Child(world, *coach, "LampuBelakang", {-1, 1, -6})->AddComponent<MeshRenderer>();
    m->LampuBelakangG = Child(world, *coach, "LampuBelakangG", {1, 1, -6})->AddComponent<MeshRenderer>();
    m->LampuMati = std::make_shared<Material>(nullptr, "LampuMati");
    m->LampuMerah = std::make_shared<Material>(nullptr, "LampuMerah");
    m->steeringWheel = &Child(world, *coach, "Roda", {1, 2, 5})->transform();
    GameObject* sounds = Child(world, *coach, "Suara", {});
    m->engine.audioSource = Source(world, *sounds, "Mesin");
    m->wheels.skidAudioSource = Source(world, *sounds, "Ban");
    m->audioClipTemplate = Source(world, *sounds, "SekaliPutar");
    // Rolling with the throttle half open and a little steering.
    vehicle->throttleInput = 0.5f;
    vehicle->steerInput = 0.2f;
    for (int i = 0; i < 300; ++i) world.Step(1.f / 60.f);
    for (auto _ : state) m->Update();
    benchmark::DoNotOptimize(m->simulatedEngineRpm());
}
BENCHMARK(BM_VehicleAudioStep);

}  // namespace
}  // namespace lintas
