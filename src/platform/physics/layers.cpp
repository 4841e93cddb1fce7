// Collision matrix storage.
#include "platform/physics/layers.h"

namespace lintas {

// Keeps which layer pairs collide, one bit mask per layer; SetCollides writes the rows of both
// layers, so Collides needs to read just one.
CollisionMatrix::CollisionMatrix() {
    Reset();
}

void CollisionMatrix::Reset() {
    for (LayerMask& row : rows_) row = PhysicsLayers::kAll;
}

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
    // A layer outside 0 to 31 becomes layer 0, so (40, 3) changes the pair (0, 3).
    a = PhysicsLayers::Clamp(a);
    b = PhysicsLayers::Clamp(b);
    if (collides) {
        rows_[a] |= PhysicsLayers::Bit(b);
        rows_[b] |= PhysicsLayers::Bit(a);
    } else {
        rows_[a] &= ~PhysicsLayers::Bit(b);
        rows_[b] &= ~PhysicsLayers::Bit(a);
    }
}

bool CollisionMatrix::Collides(int a, int b) const {
    return (Row(a) & PhysicsLayers::Bit(PhysicsLayers::Clamp(b))) != 0;
}

}  // namespace lintas
