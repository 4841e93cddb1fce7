// ezlink: a ticket gate that beeps when a pedestrian (tagged "People") walks through its
// trigger volume. Depends on core and audio (AudioSource).
#pragma once

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

class ezlink final : public Component {
public:
    std::shared_ptr<const AudioClip> sound;
    Ref<AudioSource> source;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lintas
