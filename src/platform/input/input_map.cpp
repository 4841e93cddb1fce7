// Actions, slots and the axes made of them; see input_map.h.
#include "platform/input/input_map.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/input/input.h"
#include "platform/input/touch_input.h"

namespace lintas {
namespace {

// Holds the process's actions and axis recipes and answers queries by resolving each slot to its
// bound binding or its fallback, then reading that from an InputState. Actions are looked up by
// name at each query, so recipes may name actions that are set later. FeedAxes combines action
// values into axes and hands them to TouchInput, so it has to run each frame with the new state.
struct Map {
    std::map<std::string, std::vector<InputSlot>, std::less<>> actions;
    std::vector<InputMap::AxisRecipe> axes;
};

Map& map() {
    static Map m;
    return m;
}

// Slots are tested separately, so pressing one reads as down even while another slot of the action
// is already held.
template <typename Test>
bool AnySlot(std::string_view action, const InputState& state, Test test) {
    const auto* slots = InputMap::Slots(action);
    if (!slots) return false;
    return std::any_of(slots->begin(), slots->end(), [&](const InputSlot& slot) {
        return test(InputMap::Effective(slot, state), state);
    });
}

}  // namespace

void InputMap::SetAction(std::string_view action, std::vector<InputSlot> slots) {
    map().actions.insert_or_assign(std::string(action), std::move(slots));
}

bool InputMap::HasAction(std::string_view action) {
    return map().actions.contains(action);
}

// The pointer stays good while other actions are added, since map nodes do not move, but Reset
// ends it and SetAction on the same action replaces the slots behind it.
const std::vector<InputSlot>* InputMap::Slots(std::string_view action) {
    const auto it = map().actions.find(action);
    return it == map().actions.end() ? nullptr : &it->second;
}

const InputBinding& InputMap::Effective(const InputSlot& slot, const InputState& state) {
    // An empty binding is returned as it is, so a slot the player cleared stays silent instead of
    // falling back to its default.
    if (slot.bound.empty() || BindingPresent(slot.bound, state)) return slot.bound;
    return slot.fallback;
}

float InputMap::Value(std::string_view action, const InputState& state) {
    const auto* slots = Slots(action);
    if (!slots) return 0.f;
    float strongest = 0.f;
    for (const InputSlot& slot : *slots) {
        const float v = BindingValue(Effective(slot, state), state);
        // Strength ignores the sign, and a tie keeps the earlier slot: -0.5 followed by 0.5 gives
        // -0.5.
        if (std::fabs(v) > std::fabs(strongest)) strongest = v;
    }
    return strongest;
}

bool InputMap::Held(std::string_view action, const InputState& state) {
    return AnySlot(action, state, BindingHeld);
}
bool InputMap::Down(std::string_view action, const InputState& state) {
    return AnySlot(action, state, BindingDown);
}
bool InputMap::Up(std::string_view action, const InputState& state) {
    return AnySlot(action, state, BindingUp);
}
bool InputMap::Down(std::string_view action) {
    return Down(action, Input::state());
}
bool InputMap::Up(std::string_view action) {
    return Up(action, Input::state());
}

void InputMap::SetAxes(std::vector<AxisRecipe> recipes) {
    map().axes = std::move(recipes);
}

void InputMap::FeedAxes(const InputState& state) {
    for (const AxisRecipe& recipe : map().axes) {
        float positive = recipe.positive.empty() ? 0.f : Value(recipe.positive, state);
        // The cut scales in proportion: a positive value of 0.8 with the cut at 0.25 gives 0.6,
        // and a full cut gives 0. The negative side is untouched.
        if (!recipe.cut.empty()) positive *= 1.f - std::clamp(Value(recipe.cut, state), 0.f, 1.f);
        const float negative = recipe.negative.empty() ? 0.f : Value(recipe.negative, state);
        // Signed actions can push the difference past the range, as 1 - (-1) = 2, so it is clamped
        // to 1.
        TouchInput::SetAxis(AxisFeed::Bindings, recipe.axis,
                            std::clamp(positive - negative, -1.f, 1.f));
    }
}

void InputMap::Reset() {
    map() = Map{};
}

}  // namespace lintas
