// PlayerPrefs: holds the current store.
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/memory_preference_store.h"

namespace lintas {

std::unique_ptr<PreferenceStore>& PlayerPrefs::current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

std::unique_ptr<PreferenceStore> PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    current().swap(store);
    return store;
}

PreferenceStore& PlayerPrefs::store() {
    return *current();
}

}  // namespace lintas
