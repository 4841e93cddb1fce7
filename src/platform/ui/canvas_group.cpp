// Canvas groups (see canvas_group.h).
#include "platform/ui/canvas_group.h"

namespace lintas {

namespace {

// Applies the object's enabled groups on top of `state`; true when one ignores its parents.
bool ApplyOwnGroups(GroupState& state, const GameObject& object) {
    bool stop = false;
    const TypeInfo* groupType = &TypeOf<CanvasGroup>();
    // The type match is exact and disabled groups are skipped. Several groups on one object stack:
    // alphas 0.5 and 0.4 leave 0.2, and a single false flag is enough to turn that flag off.
    for (const auto& c : object.components()) {
        if (&c->type() != groupType || !c->enabled()) continue;
        const auto* g = static_cast<const CanvasGroup*>(c.get());
        state.alpha *= g->alpha();
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        stop = stop || g->ignoreParentGroups;
    }
    return stop;
}

}  // namespace

GroupState GroupState::Below(const GroupState& parent, const GameObject& object) {
    GroupState own;
    // The own groups start from a neutral state, so the parent can be left out entirely when one
    // of them ignores it.
    if (ApplyOwnGroups(own, object)) return own;
    return {parent.alpha * own.alpha, parent.interactable && own.interactable,
            parent.blocksRaycasts && own.blocksRaycasts};
}

GroupState GroupState::Of(const GameObject& object) {
    GroupState state;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The group that ignores its parents has already been applied here; only the objects above
        // it are left out.
        if (ApplyOwnGroups(state, t->gameObject())) break;
    }
    return state;
}

}  // namespace lintas
