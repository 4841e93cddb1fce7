// Percentiles sort a copy: the benchmark asks once at the end.
#include "app/frame_stats.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace lintas {

// Records frame times in arrival order and groups consecutive streaming frames into steps; the
// percentiles and Report read from both lists. A step opens before its first time is stored, so
// firstFrame equals the index that time is about to get. NameStep labels the newest step, so it
// has to follow the Add that opened it, and does nothing while there are no steps.
void FrameStats::Add(double milliseconds, bool streaming) {
    if (streaming && !inStep_) steps_.push_back({frames(), 0, 0.0, {}});
    inStep_ = streaming;
    times_.push_back(milliseconds);
    if (!streaming) return;
    StreamingStepTimes& step = steps_.back();
    ++step.frames;
    step.worstMs = std::max(step.worstMs, milliseconds);
}

void FrameStats::NameStep(std::string loaded) {
    if (!steps_.empty()) steps_.back().loaded = std::move(loaded);
}

double FrameStats::Percentile(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    // Ranks count from 1: ten times at p = 99 give ceil(9.9) = 10, so index 9. The clamp keeps p =
    // 0 at the first entry instead of index -1.
    const double rank = std::ceil(p / 100.0 * static_cast<double>(sorted.size()));
    const std::size_t index =
        static_cast<std::size_t>(std::clamp(rank, 1.0, static_cast<double>(sorted.size()))) - 1;
    return sorted[index];
}

double FrameStats::max() const {
    return times_.empty() ? 0.0 : *std::max_element(times_.begin(), times_.end());
}

std::string FrameStats::Report() const {
    std::string out = fmt::format(
        "frames {}\nframe time median {:.3f} ms, 99th percentile {:.3f} ms, max {:.3f} ms\n",
        frames(), median(), Percentile(99.0), max());
    out += fmt::format("streaming steps {}\n", steps_.size());
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const StreamingStepTimes& s = steps_[i];
        out += fmt::format("  step {} ({}): {} frames from frame {}, worst {:.3f} ms\n", i + 1,
                           s.loaded.empty() ? "?" : s.loaded, s.frames, s.firstFrame, s.worstMs);
    }
    return out;
}

}  // namespace lintas
