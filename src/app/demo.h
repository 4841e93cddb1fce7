// Demo: the headless showcase trip. Drives the profile's trip (Jakarta to Bandung on a fresh
// profile) with the autopilot, prints the route, the money and the progress as plain lines,
// writes a few screenshots into the data folder, and ends once the finish panel is up and
// the fare is credited. Depends on the Runtime, the autopilot and the profile's fare table.
#pragma once

#include <iosfwd>

namespace lintas {

class Runtime;

// 0 when the trip reached the finish panel with the fare credited, 1 when it did not.
// Without screenshots nothing is rendered at all: what a sweep of many trips wants.
int RunDemo(Runtime& runtime, std::ostream& out, bool screenshots = true);

}  // namespace lintas
