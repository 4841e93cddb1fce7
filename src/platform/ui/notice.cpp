// Notice: the one message and how long it stays.
#include "platform/ui/notice.h"

#include <optional>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace lintas {
namespace {

struct Shown {
    std::string text;
    float seconds = 0.f;
    std::optional<double> since;  // set at the first draw, so a notice made between frames counts
};

Shown& Showing() {
    static Shown shown;
    return shown;
}

}  // namespace

void Notice::Show(std::string text, float seconds) {
    Log::Info("Notice: " + text);
    Showing() = {std::move(text), seconds, std::nullopt};
}

const std::string& Notice::Current(double now) {
    static const std::string kNone;
    Shown& shown = Showing();
    if (shown.text.empty()) return kNone;
    if (!shown.since) shown.since = now;
    if (now - *shown.since > shown.seconds) shown = {};
    return shown.text;
}

void Notice::Clear() {
    Showing() = {};
}

}  // namespace lintas
