// ParticleSystem: emitting, moving and sizing the puffs.
#include "platform/render/particle_system.h"

#include <algorithm>

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/render_lists.h"

namespace lintas {

namespace {
// The last part of a puff's life in which it dwindles to nothing.
constexpr float kFadeShare = 0.3f;
}  // namespace

std::vector<ParticleSystem*>& RenderLists::particleSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

ParticleSystem::~ParticleSystem() { std::erase(RenderLists::particleSystems(), this); }

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { RenderLists::particleSystems().push_back(this); }

// Clear also stops playback, so enabling again only lists the system; emission waits for Play.
void ParticleSystem::OnDisable() {
    std::erase(RenderLists::particleSystems(), this);
    Clear();
}

// Restarts the clock but keeps living puffs, which count against maxParticles. Rebuild runs at
// once so the burst has matrices before the next Update.
void ParticleSystem::Play() {
    playing_ = true;
    playedFor_ = 0.f;
    owed_ = 0.f;
    Emit(burst);
    Rebuild();
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() {
    puffs_.clear();
    matrices_.clear();
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Vector3 forward = t.forward();
    for (int i = 0; i < count && static_cast<int>(puffs_.size()) < maxParticles; ++i) {
        Puff p;
        p.position = origin;
        p.velocity = forward * startSpeed + Random::insideUnitSphere() * spread;
        puffs_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (playing_) {
        playedFor_ += dt;
        owed_ += emissionRate * dt;
        // Only whole puffs are emitted and the fraction carries over: a rate of 10 with steps of
        // 0.25 s owes 2.5 and emits 2, then owes 3 and emits 3. Puffs that Emit drops at the cap
        // are not owed again.
        const int due = static_cast<int>(owed_);
        owed_ -= static_cast<float>(due);
        Emit(due);
        if (duration > 0.f && playedFor_ >= duration) playing_ = false;
    }
    // matrices_ is already empty here, cleared by Clear or by the Rebuild that followed the last
    // puff's end.
    if (puffs_.empty()) return;
    Simulate(dt);
    Rebuild();
}

void ParticleSystem::Simulate(float dt) {
    // Without the clamp, a drag of 5 over 0.3 s would give -0.5 and throw puffs backwards.
    const float slow = std::max(0.f, 1.f - drag * dt);
    for (Puff& p : puffs_) {
        p.age += dt;
        p.velocity = p.velocity * slow + Vector3(0.f, rise * dt, 0.f);
        p.position += p.velocity * dt;
    }
    std::erase_if(puffs_, [this](const Puff& p) { return p.age >= lifetime; });
}

// Sizes 1 to 3 at 0.85 of the lifetime give 2.7 from the growth times 0.5 from the fade, so 1.35.
// A lifetime of zero counts as fully aged, which gives size 0.
float ParticleSystem::SizeAt(float age) const {
    const float t = lifetime > 0.f ? age / lifetime : 1.f;
    const float grown = Mathf::Lerp(startSize, endSize, t);
    const float fade = t > 1.f - kFadeShare ? (1.f - t) / kFadeShare : 1.f;
    return grown * fade;
}

void ParticleSystem::Rebuild() {
    matrices_.clear();
    if (puffs_.empty()) return;
    Vector3 lo = puffs_.front().position, hi = lo;
    float largest = 0.f;
    for (const Puff& p : puffs_) {
        const float size = SizeAt(p.age);
        largest = std::max(largest, size);
        matrices_.push_back(Matrix4x4::TRS(p.position, Quaternion::identity(), Vector3::one() * size));
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    // lo and hi bound the puffs' centres only, so the box is widened by the largest size.
    bounds_.SetMinMax(lo - Vector3::one() * largest, hi + Vector3::one() * largest);
}

}  // namespace lintas
