// The benchmark run: a fixed headless trip on a fresh profile — the menu, the driving scene,
// the autopilot to the finish through every streaming step — timing each whole frame's CPU
// and wall time, then printing the median, 99th percentile and maximum frame time and the worst
// frame of each streaming step. Depends on the runtime, the console, the trip probe and the stats.
#pragma once

#include <iosfwd>
#include <string>

#include "app/frame_stats.h"
#include "app/options.h"

namespace lintas {

class Runtime;

struct BenchmarkResult {
    FrameStats cpu;   // the main thread's CPU time per frame: the work itself
    FrameStats wall;  // elapsed time per frame: what a player waits, preemption included
    bool reachedFinish = false;
    std::string error;  // why the trip could not be driven; empty when it could
};

struct FrameTime {
    double cpuMs, wallMs;
};
// The calling thread's CPU time, ms.
double ThreadCpuMs();
// One frame of the runtime, timed.
FrameTime TimedStep(Runtime& runtime);
// Lets the menu settle and loads the driving scene; why it could not, or empty.
std::string StartBenchmarkTrip(Runtime& runtime);

// Drives the trip in an existing runtime (its start scene already asked for).
BenchmarkResult DriveBenchmarkTrip(Runtime& runtime, double maxGameSeconds);

// The whole `lintas --benchmark` run; the exit code.
int RunBenchmark(const Options& options);

}  // namespace lintas
