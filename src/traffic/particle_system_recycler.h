// ParticleSystemRecycler: a pooled effect (an exhaust puff, a cloud of dust) that plays when
// its pool hands it out and goes back by itself TimeOut seconds later (never, when TimeOut
// is 0 or less). Depends on pooled.h and render (ParticleSystem).
#pragma once

#include "platform/render/particle_system.h"
#include "traffic/pooled.h"

namespace lintas {

class ParticleSystemRecycler final : public Component, public IPooled {
public:
    bool AutoPlay = true;
    float TimeOut = 0.f;
    Ref<ParticleSystem> particles;

    void Awake() override;
    void OnEnable() override;
    void OnSpawn() override;
    void OnRecycle() override;

private:
    Routine KillParticles();
    // The effect's own system and every one below it.
    [[nodiscard]] std::vector<ParticleSystem*> Systems() const;
};

}  // namespace lintas
