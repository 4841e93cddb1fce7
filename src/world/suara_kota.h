// SuaraKota: a city's or town's sound, played once each time the player's vehicle (tag
// "Player", on the collider or on the body it belongs to) drives into the trigger volume
// around the place. Nothing else sets it off.
// Depends on core and audio (AudioSource).
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class SuaraKota final : public Component {
public:
    std::shared_ptr<const AudioClip> sound;
    Ref<AudioSource> audioSource;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    int playerPartsInside_ = 0;
};

}  // namespace lintas
