// SIGTERM and SIGINT as a request to stop: every kind of run (window, console, demo,
// benchmark, frames) ends at its next frame, closing the profile as a quit would. SDL's own
// handlers are turned off, since a headless run never reads the event that SDL makes of them.
// Depends on SDL's hints and POSIX signals.
#pragma once

namespace lintas {

// Call once before SDL starts a subsystem.
void InstallStopSignals();
[[nodiscard]] bool StopSignalled();
// For tests: forget a signal that was handled.
void ClearStopSignal();

}  // namespace lintas
