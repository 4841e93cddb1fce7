// See touch_input.h.
#include "platform/input/touch_input.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace lintas {
namespace {

// Keeps axis values by name in one map per AxisFeed, plus a map of holds, all in a single static.
// Writers just store; GetAxis settles which value counts at the moment of reading, so no per-frame
// call is needed.
struct Feeds {
    std::array<std::map<std::string, float, std::less<>>, 2> values;
    std::map<std::string, float, std::less<>> holds;
};

Feeds& feeds() {
    static Feeds f;
    return f;
}

float ValueOf(const std::map<std::string, float, std::less<>>& map, std::string_view name) {
    auto it = map.find(name);
    return it == map.end() ? 0.f : it->second;
}

}  // namespace

float TouchInput::GetAxis(std::string_view name) {
    if (auto it = feeds().holds.find(name); it != feeds().holds.end()) return it->second;
    float strongest = 0.f;
    for (const auto& feed : feeds().values) {
        const float v = ValueOf(feed, name);
        // Strength is magnitude, and the sign survives: -0.8 beats 0.5. On a tie such as -1
        // against 1, the Control feed stays, being first.
        if (std::fabs(v) > std::fabs(strongest)) strongest = v;
    }
    return strongest;
}

void TouchInput::SetAxis(AxisFeed feed, std::string_view name, float value) {
    feeds().values[static_cast<size_t>(feed)].insert_or_assign(std::string(name), value);
}

void TouchInput::Hold(std::string_view name, float value) {
    feeds().holds.insert_or_assign(std::string(name), value);
}

void TouchInput::Release(std::string_view name) {
    if (auto it = feeds().holds.find(name); it != feeds().holds.end()) feeds().holds.erase(it);
}

void TouchInput::Reset() {
    feeds() = Feeds{};
}

}  // namespace lintas
