// InputMap: the game's named actions and what each is bound to. An action has a few slots,
// each holding a binding and the slot's default; a slot whose bound device is not connected
// reads its default instead, so a pad binding never strands the player once the pad is gone
// (the binding itself is kept). Named axes of the touch-control layer are made from actions
// ("Horizontal" = right - left) and fed every frame by the input system. Process-wide, like
// the axes it feeds. Depends on input_binding.h and touch_input.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_binding.h"

namespace lintas {

struct InputSlot {
    InputBinding bound;
    InputBinding fallback;
};

class InputMap {
public:
    // Adds the action, or replaces its slots.
    static void SetAction(std::string_view action, std::vector<InputSlot> slots);
    [[nodiscard]] static bool HasAction(std::string_view action);
    // Null for an unknown action.
    [[nodiscard]] static const std::vector<InputSlot>* Slots(std::string_view action);
    // What a slot reads now: the bound binding, or its default while that device is away.
    [[nodiscard]] static const InputBinding& Effective(const InputSlot& slot,
                                                       const InputState& state);

    // The strongest slot's value (signed for full axes); 0 for an unknown action.
    [[nodiscard]] static float Value(std::string_view action, const InputState& state);
    [[nodiscard]] static bool Held(std::string_view action, const InputState& state);
    [[nodiscard]] static bool Down(std::string_view action, const InputState& state);
    [[nodiscard]] static bool Up(std::string_view action, const InputState& state);
    // The same, against the state Input reads this frame.
    [[nodiscard]] static bool Down(std::string_view action);
    [[nodiscard]] static bool Up(std::string_view action);

    // `axis` reads positive - negative (either may be empty), the positive part scaled down
    // while `cut` is held in (a clutch lets the throttle go nowhere).
    struct AxisRecipe {
        std::string axis, negative, positive, cut;
    };
    static void SetAxes(std::vector<AxisRecipe> recipes);
    // Writes each axis into the touch-control layer's binding feed.
    static void FeedAxes(const InputState& state);

    // Forgets every action and axis (tests; a fresh run).
    static void Reset();
};

}  // namespace lintas
