// StartTimes: the two waits a player feels at start — launch to the menu's first presented
// frame, and Play to the first frame on the road (the terrain in, the loading screen down) —
// each logged once, with the main thread's
// CPU time beside the wall time, so a figure taken on a loaded machine still says how much
// of it was our own work. Depends on the scene runtime and the standard library.
#pragma once

#include <optional>

namespace lintas {

class SceneRuntime;

// Seconds since this process was started, as the kernel counts it (exec and the loading of
// the shared libraries included).
[[nodiscard]] double SecondsSinceLaunch();
// CPU seconds the calling thread has used since it began.
[[nodiscard]] double ThreadCpuSeconds();

class StartTimes {
public:
    explicit StartTimes(const SceneRuntime& scenes) : scenes_(scenes) {}

    // Around each presented frame of a window.
    void FrameBegins();
    void FramePresented();

private:
    struct Mark {
        double wall, cpu;
    };
    static Mark Now();

    const SceneRuntime& scenes_;
    Mark frameBegan_{};
    Mark lastShown_{};
    bool menuShown_ = false;
    std::optional<Mark> playAsked_;  // set while the trip's first frame is awaited
    bool roadShown_ = false;
};

}  // namespace lintas
