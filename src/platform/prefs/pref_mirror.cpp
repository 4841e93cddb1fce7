// PrefMirror: the sorted listing of its entries.
#include "platform/prefs/pref_mirror.h"

#include <algorithm>

namespace lintas {

std::vector<std::pair<std::string, PrefValue>> PrefMirror::SortedEntries() const {
    std::vector<std::pair<std::string, PrefValue>> entries(map_.begin(), map_.end());
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

}  // namespace lintas
