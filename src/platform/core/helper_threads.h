// Helper threads for a loader's one-off work that splits into independent items (decoding a
// scene's assets, parsing its root objects): the calling thread works through the items with
// as many helpers as the cores this process may use can spare beside the main thread and the
// loader's own. Any thread. Depends on: the standard library.
#pragma once

#include <cstddef>
#include <functional>

namespace lintas {

// Helpers the process can spare now: its usable cores less two, at most three.
[[nodiscard]] std::size_t HelperThreadCount();

// Calls `work(i)` once for each i below `count`, on this thread and on helpers started for
// the call (none for fewer than two items a helper); returns when every call has returned.
void ForEachShared(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace lintas
