// ParticleSystemRecycler: play on hand-out, stop on return, return after the time-out.
#include "traffic/particle_system_recycler.h"

#include "traffic/recycler_manager.h"

namespace lintas {

// Plays a pooled effect's particle systems on hand-out and stops them on return; a timer begun on
// enabling, not in OnSpawn, sends the object back to its pool.
void ParticleSystemRecycler::Awake() { particles = GetComponent<ParticleSystem>(); }

void ParticleSystemRecycler::OnEnable() {
    if (TimeOut > 0.f) StartCoroutine("KillParticles", KillParticles());
}

Routine ParticleSystemRecycler::KillParticles() {
    co_await WaitForSeconds(TimeOut);
    ObjectPoolingExtentions::Recycle(&gameObject());
}

std::vector<ParticleSystem*> ParticleSystemRecycler::Systems() const {
    // Without a particle system the list is empty, so OnSpawn and OnRecycle do nothing.
    if (!particles) return {};
    return particles->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystemRecycler::OnRecycle() {
    for (ParticleSystem* system : Systems()) system->Stop();
}

void ParticleSystemRecycler::OnSpawn() {
    if (!AutoPlay) return;
    for (ParticleSystem* system : Systems()) system->Play();
}

}  // namespace lintas
