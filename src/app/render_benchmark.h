// The rendered benchmark (`lintas --benchmark --render`): the autopiloted trip on the real map,
// every frame drawn by the real renderer offscreen, from a lead-in before the first streaming
// step through that step and a little after. A quick headless scouting run finds where the
// step begins, so only the frames that matter are rendered. Prints, for the frames outside the
// step and for the step: wall time and main-thread CPU (median, 99th percentile, max), the
// main thread's parts (game update, physics, scene building, culling, submission, GL calls),
// draw calls, triangles and bytes uploaded to the GPU per frame.
// Depends on the runtime, the benchmark trip, the frame profile and the render device's counts.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/frame_profile.h"
#include "platform/render/render_device.h"

namespace lintas {

struct RenderedFrame {
    double wallMs = 0.0, cpuMs = 0.0;
    std::array<double, size_t(FramePart::kCount)> partMs{};
    DeviceStats device;
    int step = -1;  // index of the streaming step the frame belongs to; -1 outside
};

// The report of the recorded frames; the frames of `warmUp` come first and are left out.
std::string RenderedFramesReport(const std::vector<RenderedFrame>& frames,
                                 const std::vector<std::string>& stepNames, int warmUp);

int RunRenderedBenchmark(const Options& options);

}  // namespace lintas
