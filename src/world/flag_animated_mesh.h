// FlagAnimatedMesh: a flag that waves by showing, one after another, the meshes of a
// container's children (frames made when the content is built), never by moving vertices. It
// only advances while its renderer is seen by a camera. Every flag adds to one shared start
// stagger, so a scene full of flags does not swap all its meshes in the same frame.
// A flag whose container holds no frames stays still (one warning).
// Depends on core and render (MeshFilter, MeshRenderer).
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/render/mesh_renderer.h"

namespace lintas {

class FlagAnimatedMesh final : public Component {
public:
    std::vector<Ref<MeshFilter>> meshCache;  // one per frame
    Ref<Transform> meshCached;               // the container the cache was built from
    Ref<Transform> meshContainerFBX;         // children hold the frame meshes, in order
    float playSpeed = 1.f;                   // frames a second
    float playSpeedRandom = 0.f;
    bool randomSpeedLoop = false;
    float currentSpeed = 0.f;
    float currentFrame = 0.f;
    int meshCacheCount = 0;
    Ref<MeshFilter> meshFilter;
    Ref<MeshRenderer> rendererComponent;
    float updateInterval = 0.05f;  // seconds before playing starts
    bool randomRotateX = false;
    bool randomRotateY = false;
    bool randomRotateZ = false;
    bool randomStartFrame = true;
    bool randomRotateLoop = false;
    bool loop = true;
    bool pingPong = false;
    bool playOnAwake = true;
    Vector2 randomStartDelay{0.f, 0.f};  // (min, max) seconds
    float startDelay = 0.f;
    float startDelayCounter = 0.f;
    static float updateSeed;      // shared by every flag
    bool pingPongToggle = false;  // true: forward
    Ref<Transform> transformCache;
    float delta = 0.f;

    void Start() override;
    void Update() override;

    void Play();
    void RandomizePlaySpeed();
    void RandomRotate();
    // One step of the play position; true at the end of a loop.
    bool NextFrame();
    bool PingPongFrame();

private:
    void RebuildCache();
    void Animate();
    void RandomizePropertiesAfterLoop();
    void ShowFrame(int frame);
};

}  // namespace lintas
