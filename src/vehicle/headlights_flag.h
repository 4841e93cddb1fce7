// The trip's headlights-on flag (GameManager::LampuOn). Process-wide, so the next trip starts
// with the lamps as the last one left them. It lives with the vehicle because the vehicle's
// lamps read it and the trip builds on the vehicle, not the other way round.
#pragma once

namespace lintas {

struct HeadlightsFlag {
    static inline bool on = false;
};

}  // namespace lintas
