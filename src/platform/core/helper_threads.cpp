// Cores from the process's affinity, so a run pinned to two cores starts no helpers.
#include "platform/core/helper_threads.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace lintas {

std::size_t HelperThreadCount() {
    constexpr std::size_t kMostHelpers = 3;
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int usable = sched_getaffinity(0, sizeof cores, &cores) == 0
                           ? CPU_COUNT(&cores)
                           : static_cast<int>(std::thread::hardware_concurrency());
    // Eight usable cores give min(3, 6) = 3 helpers, three give 1, two or fewer give 0. The max
    // also covers hardware_concurrency() returning 0.
    return std::min<std::size_t>(kMostHelpers, static_cast<std::size_t>(std::max(usable - 2, 0)));
}

void ForEachShared(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next{0};
    auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    // Declared after `next` and `drain`, so the jthreads join in their destructors before the
    // variables they hold by reference go away.
    std::vector<std::jthread> helpers;
    for (std::size_t n = std::min(HelperThreadCount(), count / 2); helpers.size() < n;)
        helpers.emplace_back(drain);
    drain();
}

}  // namespace lintas
