// The process-wide slot table behind Ref<T>.
#include "platform/core/handle.h"

namespace lintas {

std::vector<HandleTable::Entry>& HandleTable::Entries() {
    static std::vector<Entry> entries(1);  // slot 0 stays empty
    return entries;
}

std::vector<std::uint32_t>& HandleTable::FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

HandleTable::Id HandleTable::Acquire(Object* object) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    std::uint32_t slot;
    // A reused slot keeps the generation Release left on it, so ids given to its earlier owner no
    // longer match.
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot].object = object;
    return {slot, entries[slot].generation};
}

void HandleTable::Release(Id id) {
    auto& entries = Entries();
    if (id.slot == 0 || id.slot >= entries.size()) return;
    Entry& e = entries[id.slot];
    // A second Release of the same id stops here; otherwise the slot would enter the free list
    // twice and two objects would share it.
    if (e.generation != id.generation) return;
    e.object = nullptr;
    ++e.generation;
    FreeSlots().push_back(id.slot);
}

}  // namespace lintas
