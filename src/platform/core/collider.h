// Collider: the base of every physics shape. Core only knows that trigger events name one;
// the physics module derives the real shapes and delivers OnTriggerEnter/Stay/Exit from its
// fixed step. Depends on component.h.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace lintas {

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) {
        if (trigger == isTrigger_) return;
        isTrigger_ = trigger;
        OnShapeChanged();
    }
    // World-space box around the shape; physics shapes override it.
    virtual Bounds bounds() const { return {}; }

protected:
    Collider() = default;
    // The physics module rebuilds its body when the shape or trigger flag changed.
    virtual void OnShapeChanged() {}

private:
    bool isTrigger_ = false;
};

}  // namespace lintas
