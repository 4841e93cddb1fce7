// RenderLists: the renderers, particle systems and lights that are enabled on active objects right now, kept by
// the components themselves so the pipeline never searches the scene. Internal to the render
// module. Depends on nothing but forward declarations.
#pragma once

#include <cstdint>
#include <vector>

namespace lintas {

class MeshRenderer;
class Light;
class ParticleSystem;

struct RenderLists {
    static std::vector<MeshRenderer*>& renderers();
    static std::vector<Light*>& lights();
    static std::vector<ParticleSystem*>& particleSystems();
    static void Add(MeshRenderer& renderer);
    static void Remove(MeshRenderer& renderer);
    // Number of the newest frame the pipeline rendered; renderers seen in it are visible.
    static uint64_t renderedFrame;
};

}  // namespace lintas
