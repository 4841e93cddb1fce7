// PlayerPrefs: holds the current store.
#include "platform/prefs/player_prefs.h"

#include "platform/prefs/memory_preference_store.h"

namespace lintas {

namespace {

// Keeps the current store and the failure report in function-local statics, built on first use, so
// a call during static initialization finds them ready. Setters in the header write and then call
// CheckWrites, which turns the store's WriteError into one handler call per spell of failures.
struct WriteFailures {
    PlayerPrefs::WriteFailureHandler handler;
    bool told = false;
};

WriteFailures& Failures() {
    static WriteFailures failures;
    return failures;
}

}  // namespace

std::unique_ptr<PreferenceStore>& PlayerPrefs::current() {
    static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
    return store;
}

std::unique_ptr<PreferenceStore> PlayerPrefs::Use(std::unique_ptr<PreferenceStore> store) {
    if (!store) store = std::make_unique<MemoryPreferenceStore>();
    current().swap(store);
    // A failure of the new store is reported even if the old one's already was.
    Failures().told = false;
    return store;
}


void PlayerPrefs::SetWriteFailureHandler(WriteFailureHandler handler) {
    Failures() = {std::move(handler), false};
}

void PlayerPrefs::CheckWrites() {
    WriteFailures& failures = Failures();
    const std::string reason = store().WriteError();
    if (reason.empty()) {
        failures.told = false;
        return;
    }
    if (failures.told) return;
    // Set before the call, so a preference written by the handler itself cannot call it again.
    failures.told = true;
    if (failures.handler) failures.handler(reason);
}

PreferenceStore& PlayerPrefs::store() {
    return *current();
}

}  // namespace lintas
