// The flashers' shared behaviour.
#include "vehicle/flashers.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace lintas {

void Flasher::Start() {
    if (Period() <= 0.f) {
        Log::Info(fmt::format("Flasher on '{}' has no positive period: it does not flash", name()));
        return;
    }
    // The period is read once, here, so changing interval or waktu after Start does not alter the
    // running repeat.
    InvokeRepeating("FlashLabel", 0.f, Period());
}

void Flasher::FlashLabel() {
    if (flashing_Label) flashing_Label->SetActive(!flashing_Label->activeSelf());
}

}  // namespace lintas
