// ParticleSystem: a small cloud of puffs (exhaust smoke, dust) simulated on the CPU and
// drawn by the render pipeline as copies of one mesh with one material. Each puff rises or
// sinks, slows with drag, grows from startSize to endSize and dwindles away at the end of
// its life, so no per-puff colour is needed. Play emits a burst and then emissionRate per
// second for `duration` seconds (0: until Stop); Stop ends the emission and lets the puffs
// die out. Cheap: a handful of puffs per system, updated once per frame, none when idle.
// Depends on core, mesh.h and material.h.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace lintas {

class ParticleSystem final : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int maxParticles = 24;
    int burst = 6;
    float emissionRate = 0.f;  // puffs per second while playing
    float duration = 0.f;      // seconds of emission after Play; 0 until Stop
    bool playOnAwake = false;
    float lifetime = 1.5f;     // seconds
    float startSpeed = 1.f;    // m/s along the object's forward
    float spread = 0.5f;       // m/s of random sideways speed
    float rise = 0.5f;         // m/s², upward (negative sinks)
    float drag = 1.f;          // per second
    float startSize = 0.3f;    // metres
    float endSize = 1.2f;

    void Play();
    void Stop();
    void Clear();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(puffs_.size()); }

    // For the pipeline: one model matrix per live puff, and a box around them.
    [[nodiscard]] const std::vector<Matrix4x4>& matrices() const { return matrices_; }
    [[nodiscard]] Bounds bounds() const { return bounds_; }

    ~ParticleSystem() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Puff {
        Vector3 position;
        Vector3 velocity;
        float age = 0.f;
    };
    void Emit(int count);
    void Simulate(float dt);
    void Rebuild();
    [[nodiscard]] float SizeAt(float age) const;

    std::vector<Puff> puffs_;
    std::vector<Matrix4x4> matrices_;
    Bounds bounds_;
    bool playing_ = false;
    float playedFor_ = 0.f;
    float owed_ = 0.f;  // fraction of a puff not yet emitted
};

}  // namespace lintas
