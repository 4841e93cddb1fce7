// See audio_listener.h.
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

namespace lintas {
namespace {

// Kept in the order of enabling, so the last entry is the active listener, and disabling it hands
// over to the one enabled before.
std::vector<AudioListener*>& enabledListeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

}  // namespace

void AudioListener::OnEnable() {
    enabledListeners().push_back(this);
}
void AudioListener::OnDisable() {
    std::erase(enabledListeners(), this);
}
AudioListener::~AudioListener() {
    // Covers a listener destroyed while enabled; erasing one that is not in the list does nothing.
    std::erase(enabledListeners(), this);
}

AudioListener* AudioListener::active() {
    return enabledListeners().empty() ? nullptr : enabledListeners().back();
}

}  // namespace lintas
