// CanvasGroup: alpha, interactable and pointer blocking for an object and everything below
// it. Groups multiply alpha and AND the two flags down the hierarchy, up to a group that
// ignores its parents. Alpha is only looks: a fully transparent group still takes touches.
// Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class CanvasGroup final : public Component {
public:
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float alpha() const { return alpha_; }
    // Kept within 0..1.
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

private:
    float alpha_ = 1.f;
};

struct GroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The state below `object`'s own groups, given the state of its parent.
    static GroupState Below(const GroupState& parent, const GameObject& object);
    // Walks up from `object` (its own groups included).
    static GroupState Of(const GameObject& object);
};

}  // namespace lintas
