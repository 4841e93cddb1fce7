// Binding text and readings; see input_binding.h.
#include "platform/input/input_binding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include <fmt/format.h>

namespace lintas {
namespace {

// clang-format off
constexpr std::array<std::string_view, kPadButtonCount> kPadButtons{
    "a", "b", "x", "y", "back", "guide", "start", "leftstick", "rightstick", "leftshoulder",
    "rightshoulder", "dpup", "dpdown", "dpleft", "dpright", "misc1", "paddle1", "paddle2",
    "paddle3", "paddle4", "touchpad"};
// A name's position here is the code a PadAxis binding holds and passes to InputState, so the
// order must match that numbering. The names themselves end up in stored binding text, so renaming
// one makes older text unreadable.
constexpr std::array<std::string_view, kPadAxisCount> kPadAxes{
    "leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
// clang-format on

constexpr float kSwitchPoint = 0.5f;
// Staying below 1 leaves part of the travel readable and keeps the divisor in ShapeAxis, 1 - dead,
// at about 0.1 or more.
constexpr float kMaxDeadZone = 0.9f;

// The returned words are views into the text, which must outlive them. Leading, trailing and
// repeated spaces yield no empty words; a tab does not separate words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        // The last word has no space after it, so find gives npos, which min turns into the rest
        // of the text.
        const size_t end = std::min(text.find(' '), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<int>(it - names.begin());
}

// The whole word must be used up, so "7x", an empty word and a number too large for int give
// nothing. "-3" does parse, which leaves range checks to the caller.
std::optional<int> Number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// "leftx", "leftx+", "leftx-" into the name and its range.
std::string_view SplitRange(std::string_view word, AxisRange& range) {
    // Resetting first means the caller's old range never survives. "leftx-" becomes "leftx" with
    // Negative; a single sign is cut, so "leftx+-" leaves "leftx+", which matches no axis.
    range = AxisRange::Full;
    if (word.ends_with('+')) range = AxisRange::Positive;
    if (word.ends_with('-')) range = AxisRange::Negative;
    if (range != AxisRange::Full) word.remove_suffix(1);
    return word;
}

// " invert", " dead 0.1" after an axis; false on anything else.
bool ReadAxisOptions(std::span<const std::string_view> words, InputBinding& binding) {
    // Options may come in either order, and a repeated dead zone takes the last value. The binding
    // may be partly written when this returns false, so callers drop it.
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i] == "invert") {
            binding.inverted = true;
        } else if (words[i] == "dead" && i + 1 < words.size()) {
            float dead = 0.f;
            const std::string_view w = words[++i];
            const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), dead);
            // The test is written as !(dead >= 0) because from_chars accepts "nan", and a NaN
            // would slip past dead < 0.
            if (error != std::errc() || end != w.data() + w.size() || !(dead >= 0.f) ||
                dead > kMaxDeadZone)
                return false;
            binding.deadZone = dead;
        } else {
            return false;
        }
    }
    return true;
}

// Capital letters are refused, so a GUID has to be written in lower case.
bool IsGuid(std::string_view word) {
    return word.size() == 32 && std::all_of(word.begin(), word.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<InputBinding> ParsePad(std::span<const std::string_view> words) {
    if (words.empty()) return std::nullopt;
    InputBinding binding;
    if (const auto button = IndexOf(kPadButtons, words[0])) {
        // Buttons take no options, so "pad a invert" is not a binding.
        if (words.size() != 1) return std::nullopt;
        binding.kind = BindingKind::PadButton;
        binding.code = *button;
        return binding;
    }
    // SplitRange stores the range and returns the bare name in one step, so "righttrigger+" looks
    // up "righttrigger" with the range already set to Positive.
    const auto axis = IndexOf(kPadAxes, SplitRange(words[0], binding.range));
    if (!axis || !ReadAxisOptions(words.subspan(1), binding)) return std::nullopt;
    binding.kind = BindingKind::PadAxis;
    binding.code = *axis;
    return binding;
}

// Expects the GUID, then "axis" or "pedal", then the index; options start at the fourth word.
// Fewer than three words are refused before any is indexed.
std::optional<InputBinding> ParseWheel(std::span<const std::string_view> words) {
    if (words.size() < 3 || !IsGuid(words[0])) return std::nullopt;
    InputBinding binding;
    binding.kind = BindingKind::JoystickAxis;
    binding.device = std::string(words[0]);
    // A pedal reads its whole travel, so the sign is split off for "axis" alone. "axis 2-" gives
    // index 2 and Negative, while "pedal 2-" keeps its sign and fails in Number.
    std::string_view index = words[2];
    if (words[1] == "pedal")
        binding.range = AxisRange::Pedal;
    else if (words[1] == "axis")
        index = SplitRange(index, binding.range);
    else
        return std::nullopt;
    const auto axis = Number(index);
    // RawAxis uses this code as an array index without checking for negative values, so they have
    // to be stopped here.
    if (!axis || *axis < 0 || *axis >= kMaxJoystickAxes) return std::nullopt;
    binding.code = *axis;
    if (!ReadAxisOptions(words.subspan(3), binding)) return std::nullopt;
    return binding;
}

std::string_view RangeSuffix(AxisRange range) {
    return range == AxisRange::Positive ? "+" : range == AxisRange::Negative ? "-" : "";
}

// Writes what ReadAxisOptions reads back: a dead zone of 0.1 becomes " dead 0.10". Defaults are
// left out, so a plain axis gets no suffix.
std::string AxisOptions(const InputBinding& binding) {
    std::string out;
    if (binding.inverted) out += " invert";
    if (binding.deadZone > 0.f) out += fmt::format(" dead {:.2f}", binding.deadZone);
    return out;
}

// With last set, this gives the previous frame's position, which lets down and up be worked out
// without storing anything in the binding.
float RawAxis(const InputBinding& binding, const InputState& state, bool last) {
    if (binding.kind == BindingKind::PadAxis)
        return last ? state.lastPadAxis(binding.code) : state.padAxis(binding.code);
    const JoystickDevice* device = state.FindJoystick(binding.device);
    // The same GUID lookup runs for both frames. A missing joystick, or one with too few axes,
    // gives a raw 0 instead of reading past its axes.
    if (!device || binding.code >= device->axisCount) return 0.f;
    const auto i = static_cast<size_t>(binding.code);
    return last ? device->lastAxes[i] : device->axes[i];
}

// The threshold applies after shaping, so a dead zone moves the switch point. With dead 0.2, a raw
// 0.55 shapes to about 0.44 and is not held, while 0.7 shapes to 0.625 and is. The absolute value
// lets a Full axis switch in either direction.
bool AxisHeld(const InputBinding& binding, const InputState& state, bool last) {
    return std::fabs(ShapeAxis(binding, RawAxis(binding, state, last))) > kSwitchPoint;
}

}  // namespace

std::string_view PadButtonName(int button) {
    return button >= 0 && button < kPadButtonCount ? kPadButtons[static_cast<size_t>(button)]
                                                   : std::string_view{};
}

std::string_view PadAxisName(int axis) {
    return axis >= 0 && axis < kPadAxisCount ? kPadAxes[static_cast<size_t>(axis)]
                                             : std::string_view{};
}

// The first word picks the kind, and each branch refuses leftover words, so "key W W" is not a
// binding. Callers must tell nothing (bad text) from an empty binding (blank text).
std::optional<InputBinding> ParseBinding(std::string_view text) {
    const std::vector<std::string_view> words = Words(text);
    if (words.empty()) return InputBinding{};
    const std::span<const std::string_view> rest = std::span(words).subspan(1);
    if (words[0] == "key") {
        if (rest.size() != 1) return std::nullopt;
        const auto key = ParseKeyCode(rest[0]);
        if (!key) return std::nullopt;
        InputBinding binding;
        binding.kind = BindingKind::Key;
        binding.key = *key;
        return binding;
    }
    if (words[0] == "joystick") {
        // The name parser gets the text from the word "joystick" on, not the split words, so
        // leading spaces are dropped but the rest must suit that parser as written.
        const auto name = ParseJoystickButtonName(text.substr(text.find("joystick")));
        if (!name) return std::nullopt;
        InputBinding binding;
        binding.kind = BindingKind::JoystickButton;
        binding.joystickButton = *name;
        return binding;
    }
    if (words[0] == "pad") return ParsePad(rest);
    if (words[0] == "wheel") return ParseWheel(rest);
    return std::nullopt;
}

// The inverse of ParseBinding, so a change to the words or their order in one must be made in the
// other. The None kind gives an empty text, which parses back to the empty binding.
std::string FormatBinding(const InputBinding& b) {
    switch (b.kind) {
        case BindingKind::None:
            return {};
        case BindingKind::Key:
            return fmt::format("key {}", KeyName(b.key));
        case BindingKind::JoystickButton:
            return b.joystickButton.joystick == 0
                       ? fmt::format("joystick button {}", b.joystickButton.button)
                       : fmt::format("joystick {} button {}", b.joystickButton.joystick,
                                     b.joystickButton.button);
        case BindingKind::PadButton:
            return fmt::format("pad {}", PadButtonName(b.code));
        case BindingKind::PadAxis:
            return fmt::format("pad {}{}{}", PadAxisName(b.code), RangeSuffix(b.range),
                               AxisOptions(b));
        case BindingKind::JoystickAxis:
            return b.range == AxisRange::Pedal
                       ? fmt::format("wheel {} pedal {}{}", b.device, b.code, AxisOptions(b))
                       : fmt::format("wheel {} axis {}{}{}", b.device, b.code, RangeSuffix(b.range),
                                     AxisOptions(b));
    }
    return {};
}

// The order is inversion, range, then dead zone. Inverting first means an inverted Positive axis
// answers to the negative half: a raw -0.6 becomes 0.6 and passes, while a raw 0.6 gives 0.
float ShapeAxis(const InputBinding& binding, float raw) {
    float v = std::clamp(binding.inverted ? -raw : raw, -1.f, 1.f);
    switch (binding.range) {
        case AxisRange::Full:
            break;
        case AxisRange::Positive:
            v = std::max(v, 0.f);
            break;
        case AxisRange::Negative:
            // The half is flipped to read upwards: -0.8 gives 0.8, and 0.3 gives 0.
            v = std::max(-v, 0.f);
            break;
        case AxisRange::Pedal:
            // A pedal's rest end is -1, so -1, 0 and 1 become 0, 0.5 and 1.
            v = (v + 1.f) * 0.5f;
            break;
    }
    // The dead zone is cut from the rest end, and what is left is stretched over the range.
    const float dead = std::clamp(binding.deadZone, 0.f, kMaxDeadZone);
    const float size = std::fabs(v);
    if (size <= dead) return 0.f;
    // Stretching avoids a jump at the edge of the dead zone: with dead 0.2, a size of 0.2 gives 0,
    // 0.6 gives about 0.5 and 1 still gives 1. The sign of v is put back for Full axes.
    return std::copysign((size - dead) / (1.f - dead), v);
}

bool BindingPresent(const InputBinding& binding, const InputState& state) {
    switch (binding.kind) {
        case BindingKind::None:
            return false;
        case BindingKind::Key:
            return true;
        case BindingKind::JoystickButton:
            // Joystick 0 stands for no particular number, so one connected joystick of whatever
            // number is enough.
            return binding.joystickButton.joystick == 0
                       ? !state.joysticks().empty()
                       : state.HasJoystick(binding.joystickButton.joystick);
        case BindingKind::PadButton:
        case BindingKind::PadAxis:
            return state.padConnected();
        case BindingKind::JoystickAxis:
            return state.FindJoystick(binding.device) != nullptr;
    }
    return false;
}

float BindingValue(const InputBinding& binding, const InputState& state) {
    // Axes keep their analogue value here; the half-way threshold applies to the switch readings
    // alone.
    if (binding.isAxis()) return ShapeAxis(binding, RawAxis(binding, state, false));
    return BindingHeld(binding, state) ? 1.f : 0.f;
}

bool BindingHeld(const InputBinding& binding, const InputState& state) {
    switch (binding.kind) {
        case BindingKind::None:
            return false;
        case BindingKind::Key:
            return state.GetKey(binding.key);
        case BindingKind::JoystickButton:
            return state.GetButton(binding.joystickButton);
        case BindingKind::PadButton:
            return state.GetPadButton(binding.code);
        case BindingKind::PadAxis:
        case BindingKind::JoystickAxis:
            return AxisHeld(binding, state, false);
    }
    return false;
}

bool BindingDown(const InputBinding& binding, const InputState& state) {
    switch (binding.kind) {
        case BindingKind::Key:
            return state.GetKeyDown(binding.key);
        case BindingKind::JoystickButton:
            return state.GetButtonDown(binding.joystickButton);
        case BindingKind::PadButton:
            return state.GetPadButtonDown(binding.code);
        case BindingKind::PadAxis:
        case BindingKind::JoystickAxis:
            // Both frames go through the same shaping and threshold. Going from 0.4 to 0.7 reads
            // down, and staying at 0.7 the frame after does not.
            return AxisHeld(binding, state, false) && !AxisHeld(binding, state, true);
        case BindingKind::None:
            return false;
    }
    return false;
}

bool BindingUp(const InputBinding& binding, const InputState& state) {
    switch (binding.kind) {
        case BindingKind::Key:
            return state.GetKeyUp(binding.key);
        case BindingKind::JoystickButton:
            return state.GetButtonUp(binding.joystickButton);
        case BindingKind::PadButton:
            return state.GetPadButtonUp(binding.code);
        case BindingKind::PadAxis:
        case BindingKind::JoystickAxis:
            // The mirror of down: 0.7 in the last frame and 0.4 in this one reads up, once.
            return !AxisHeld(binding, state, false) && AxisHeld(binding, state, true);
        case BindingKind::None:
            return false;
    }
    return false;
}

}  // namespace lintas
