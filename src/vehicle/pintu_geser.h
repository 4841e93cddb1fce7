// PintuGeser: turns a hinged door into a sliding one. It sits on the door's hinge, which the
// door machine turns as for any door; the leaf below (`Daun`) is held square to the body and
// moved instead, first out by `keluar` (metres across, signed) and then back along the side
// by `geser`, in proportion to how far the hinge has turned. Depends on core.
#pragma once

#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace lintas {

class PintuGeser final : public Component {
public:
    Ref<Transform> Daun;
    float geser = 1.f;
    float keluar = -0.1f;
    float sudutPenuh = 75.f;  // the hinge's turn when fully open

    void Start() override;
    void LateUpdate() override;

private:
    Quaternion closed_;
};

}  // namespace lintas
