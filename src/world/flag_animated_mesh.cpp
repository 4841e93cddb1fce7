// FlagAnimatedMesh: frame stepping, looping and ping-pong, the start delay and stagger.
#include "world/flag_animated_mesh.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lintas {

// Animates a flag by swapping the mesh on its own filter among the meshes of a container's
// children. Start fills the cache when the container has changed and schedules Play, which picks
// the first frame, speed and rotation. Update waits out the start delay, then advances the
// fractional currentFrame and shows its whole part. updateSeed is shared by the flags and spreads
// their Play calls over time.
float FlagAnimatedMesh::updateSeed = 0.f;

void FlagAnimatedMesh::Start() {
    transformCache = &transform();
    if (meshContainerFBX && meshContainerFBX != meshCached) RebuildCache();
    if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
    startDelay = Random::Range(randomStartDelay.x, randomStartDelay.y);
    if (std::min(meshCacheCount, static_cast<int>(meshCache.size())) <= 0) {
        Log::Warning(fmt::format("Flag \"{}\" has no frame meshes: it does not wave", name()));
        SetEnabled(false);
        return;
    }
    // With an interval of 0.1 s, the first two flags play after 0.1005 s and 0.101 s. The seed
    // returns to 0 on reaching the interval, but only after this flag has used it.
    updateSeed += 0.0005f;
    if (playOnAwake) Invoke("Play", updateInterval + updateSeed);
    if (updateSeed >= updateInterval) updateSeed = 0.f;
    if (!rendererComponent) rendererComponent = GetComponent<MeshRenderer>();
}

void FlagAnimatedMesh::RebuildCache() {
    rendererComponent = GetComponent<MeshRenderer>();
    meshFilter = GetComponent<MeshFilter>();
    meshCacheCount = meshContainerFBX->childCount();
    meshCached = meshContainerFBX;
    meshCache.clear();
    for (int i = 0; i < meshCacheCount; ++i)
        meshCache.emplace_back(meshContainerFBX->GetChild(i)->gameObject().GetComponent<MeshFilter>());
    currentFrame = Random::value() * static_cast<float>(meshCacheCount);
    ShowFrame(static_cast<int>(currentFrame));
}

void FlagAnimatedMesh::Play() {
    // Drops a Play still pending from Start, so an earlier direct call is not restarted by it.
    CancelInvoke();
    currentFrame = randomStartFrame ? Random::value() * static_cast<float>(meshCacheCount) : 0.f;
    ShowFrame(static_cast<int>(currentFrame));
    SetEnabled(true);
    RandomizePlaySpeed();
    RandomRotate();
}

void FlagAnimatedMesh::RandomizePlaySpeed() {
    currentSpeed = playSpeedRandom > 0.f
                       ? Random::Range(playSpeed - playSpeedRandom, playSpeed + playSpeedRandom)
                       : playSpeed;
}

void FlagAnimatedMesh::RandomRotate() {
    if (!randomRotateX && !randomRotateY && !randomRotateZ) return;
    Transform& t = transformCache ? *transformCache : transform();
    Vector3 euler = t.localEulerAngles();
    if (randomRotateX) euler.x = static_cast<float>(Random::Range(0, 360));
    if (randomRotateY) euler.y = static_cast<float>(Random::Range(0, 360));
    if (randomRotateZ) euler.z = static_cast<float>(Random::Range(0, 360));
    t.SetLocalEulerAngles(euler);
}

void FlagAnimatedMesh::Update() {
    delta = Time::deltaTime();
    startDelayCounter += delta;
    if (startDelayCounter > startDelay) {
        if (rendererComponent) rendererComponent->SetEnabled(true);
        Animate();
    }
    // Catches a flag that Animate has just disabled at the end of a single run: its renderer goes
    // off in the same frame, as no later Update would do it.
    if (!enabled() && rendererComponent) rendererComponent->SetEnabled(false);
}

void FlagAnimatedMesh::Animate() {
    // A flag out of view keeps its frame and resumes from there, though its start delay still
    // counts down in Update.
    if (!rendererComponent || !rendererComponent->isVisible()) return;
    const bool loopEnded = pingPong ? PingPongFrame() : NextFrame();
    if (loopEnded) RandomizePropertiesAfterLoop();
    ShowFrame(static_cast<int>(currentFrame));
}

bool FlagAnimatedMesh::NextFrame() {
    currentFrame += currentSpeed * delta;
    const auto count = static_cast<float>(meshCacheCount);
    if (currentFrame > count + 1.f) {
        currentFrame = 0.f;
    } else if (currentFrame >= count) {
        currentFrame = count - currentFrame;  // just past the end: -1 to 0, shown as frame 0
    } else {
        return false;
    }
    if (!loop) SetEnabled(false);
    return true;
}

bool FlagAnimatedMesh::PingPongFrame() {
    // With 10 frames, reaching 10 sets the frame to 9 and turns back; reaching 0 turns forward
    // again. Both ends return true, so the per-loop random values are redrawn twice in a full
    // swing.
    currentFrame += pingPongToggle ? currentSpeed * delta : -currentSpeed * delta;
    if (currentFrame <= 0.f) {
        currentFrame = 0.f;
        pingPongToggle = true;
        return true;
    }
    if (currentFrame >= static_cast<float>(meshCacheCount)) {
        pingPongToggle = false;
        currentFrame = static_cast<float>(meshCacheCount - 1);
        return true;
    }
    return false;
}

void FlagAnimatedMesh::RandomizePropertiesAfterLoop() {
    if (randomSpeedLoop) RandomizePlaySpeed();
    if (randomRotateLoop) RandomRotate();
}

void FlagAnimatedMesh::ShowFrame(int frame) {
    const int frames = std::min(meshCacheCount, static_cast<int>(meshCache.size()));
    if (frames <= 0 || !meshFilter) return;
    // The clamp absorbs overshoot from the steppers: with 10 frames, 10 shows frame 9 and -1 shows
    // frame 0.
    const Ref<MeshFilter>& source = meshCache[static_cast<size_t>(std::clamp(frame, 0, frames - 1))];
    if (!source || source->sharedMesh() == meshFilter->sharedMesh()) return;
    meshFilter->SetSharedMesh(source->sharedMesh());
}

}  // namespace lintas
