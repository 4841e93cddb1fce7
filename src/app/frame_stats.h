// FrameStats: frame times of a run and the streaming step each frame belonged to, with the
// figures the benchmark prints: median, 99th percentile and maximum, and the worst frame of
// each streaming step. Depends on the standard library only.
#pragma once

#include <string>
#include <vector>

namespace lintas {

struct StreamingStepTimes {
    int firstFrame = 0;  // index among the recorded frames
    int frames = 0;
    double worstMs = 0.0;
    std::string loaded;  // what the step brought in, for the report
};

class FrameStats {
public:
    // One frame's CPU time; `streaming` when a streaming step ran during it. Consecutive
    // streaming frames make one step.
    void Add(double milliseconds, bool streaming);
    // Names what the current (or last) step loaded.
    void NameStep(std::string loaded);

    [[nodiscard]] int frames() const { return static_cast<int>(times_.size()); }
    [[nodiscard]] double median() const { return Percentile(50.0); }
    // Nearest-rank percentile: the smallest time that p percent of the frames do not exceed.
    [[nodiscard]] double Percentile(double p) const;
    [[nodiscard]] double max() const;
    [[nodiscard]] const std::vector<StreamingStepTimes>& steps() const { return steps_; }

    [[nodiscard]] std::string Report() const;

private:
    std::vector<double> times_;
    std::vector<StreamingStepTimes> steps_;
    bool inStep_ = false;
};

}  // namespace lintas
