// Physics material: how a surface grips and bounces, and whether it is hard (road, wall) or
// soft (grass, sand, bushes), which the vehicle sounds and impacts tell apart. Shared by
// reference between colliders. Depends on the standard library only.
#pragma once

#include <memory>
#include <string>

namespace lintas {

enum class SurfaceType { Hard, Soft };

struct PhysicMaterial {
    std::string name = "Default";
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.f;
    float grip = 1.f;  // multiplies tyre friction on this surface
    SurfaceType surfaceType = SurfaceType::Hard;

    static std::shared_ptr<PhysicMaterial> Make(std::string name, SurfaceType type,
                                                float grip = 1.f) {
        auto m = std::make_shared<PhysicMaterial>();
        m->name = std::move(name);
        m->surfaceType = type;
        m->grip = grip;
        return m;
    }
};

}  // namespace lintas
