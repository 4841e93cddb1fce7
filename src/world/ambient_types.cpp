// Fields of the ambient scenery in the order the classes declare them.
#include "world/ambient_types.h"

#include "platform/scene/asset_field.h"
#include "world/coin_rotate.h"
#include "world/flag_animated_mesh.h"
#include "world/shadertest.h"
#include "world/sky_box_script.h"
#include "world/suara_kota.h"
#include "world/tulisan.h"

namespace lintas {

namespace {

// Gives the registry the names, fields and callable operations of the scenery classes. The two
// longer lists, for the flag and the sky, have their own helpers, and RegisterAmbientTypes calls
// these before it declares the shorter classes in place. Names are plain strings beside member
// pointers, so a mistyped name still compiles.
void RegisterFlag(TypeRegistry& r) {
    using F = FlagAnimatedMesh;
    // Start schedules Play through Invoke by the same string that is registered as an operation
    // below, so the two must stay equal. The static updateSeed is left out, as it belongs to the
    // flags together and not to one instance.
    r.Register<F>("FlagAnimatedMesh")
        .Field("meshCache", &F::meshCache)
        .Field("meshCached", &F::meshCached)
        .Field("meshContainerFBX", &F::meshContainerFBX)
        .Field("playSpeed", &F::playSpeed)
        .Field("playSpeedRandom", &F::playSpeedRandom)
        .Field("randomSpeedLoop", &F::randomSpeedLoop)
        .Field("currentSpeed", &F::currentSpeed)
        .Field("currentFrame", &F::currentFrame)
        .Field("meshCacheCount", &F::meshCacheCount)
        .Field("meshFilter", &F::meshFilter)
        .Field("rendererComponent", &F::rendererComponent)
        .Field("updateInterval", &F::updateInterval)
        .Field("randomRotateX", &F::randomRotateX)
        .Field("randomRotateY", &F::randomRotateY)
        .Field("randomRotateZ", &F::randomRotateZ)
        .Field("randomStartFrame", &F::randomStartFrame)
        .Field("randomRotateLoop", &F::randomRotateLoop)
        .Field("loop", &F::loop)
        .Field("pingPong", &F::pingPong)
        .Field("playOnAwake", &F::playOnAwake)
        .Field("randomStartDelay", &F::randomStartDelay)
        .Field("startDelay", &F::startDelay)
        .Field("startDelayCounter", &F::startDelayCounter)
        .Field("pingPongToggle", &F::pingPongToggle)
        .Field("transformCache", &F::transformCache)
        .Field("delta", &F::delta)
        .Operation("Play", &F::Play)
        .Operation("RandomizePlaySpeed", &F::RandomizePlaySpeed)
        .Operation("RandomRotate", &F::RandomRotate);
}

void RegisterSky(TypeRegistry& r) {
    using S = SkyBoxScript;
    // The skies are separate named fields and not an array, so adding one takes a new member and a
    // new entry here.
    r.Register<S>("SkyBoxScript")
        .Field("skyOne", &S::skyOne)
        .Field("skyTwo", &S::skyTwo)
        .Field("skyThree", &S::skyThree)
        .Field("skyFour", &S::skyFour)
        .Field("skyFive", &S::skyFive)
        .Field("skySix", &S::skySix)
        .Field("skySeven", &S::skySeven)
        .Field("skyIndex", &S::skyIndex);
}

}  // namespace

void RegisterAmbientTypes(TypeRegistry& registry) {
    RegisterFlag(registry);
    RegisterSky(registry);
    registry.Register<SuaraKota>("SuaraKota")
        .Field("sound", &SuaraKota::sound)
        .Field("audioSource", &SuaraKota::audioSource);
    // This class and coinRotate are registered by name alone, with no fields to load or operations
    // to call. The coin's turning rate is a compile-time constant, so a scene cannot set it
    // through the registry.
    registry.Register<tulisan>("tulisan");
    registry.Register<coinRotate>("coinRotate");
    registry.Register<Shadertest>("Shadertest")
        .Field("StroboMaterial", &Shadertest::StroboMaterial)
        .Field("shader1", &Shadertest::shader1)
        .Field("shader2", &Shadertest::shader2)
        .Field("rend", &Shadertest::rend);
}

}  // namespace lintas
