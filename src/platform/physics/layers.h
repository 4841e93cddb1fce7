// Collision layers: 32 layers, a symmetric matrix of which pairs collide, and masks for casts.
// Layer 2 ("Ignore Raycast") is never hit by casts. Depends on the standard library only.
#pragma once

#include <cstdint>

namespace lintas {

using LayerMask = std::uint32_t;

struct PhysicsLayers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    static constexpr LayerMask kAll = 0xFFFFFFFFu;
    // What casts use when the caller gives no mask: everything but "Ignore Raycast".
    static constexpr LayerMask kDefaultCast = kAll & ~(1u << kIgnoreRaycast);

    static constexpr LayerMask Bit(int layer) { return 1u << (layer & 31); }
    static constexpr int Clamp(int layer) { return layer < 0 || layer >= kCount ? 0 : layer; }
};

// Which layer pairs collide and overlap. Starts with every pair enabled.
class CollisionMatrix {
public:
    CollisionMatrix();

    void SetCollides(int a, int b, bool collides);
    [[nodiscard]] bool Collides(int a, int b) const;
    // Layers that `layer` collides with, as a mask.
    [[nodiscard]] LayerMask Row(int layer) const { return rows_[PhysicsLayers::Clamp(layer)]; }
    void Reset();

private:
    LayerMask rows_[PhysicsLayers::kCount];
};

}  // namespace lintas
