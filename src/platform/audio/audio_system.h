// AudioSystem: joins the audio engine to the world's loop. After the late update it places the
// listener (on the transform the app set, normally the active camera, else on the enabled
// AudioListener), brings every source up to date and advances the output by the frame's
// unscaled time. Depends on core's world and the audio engine.
#pragma once

#include "platform/audio/audio_engine.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace lintas {

class AudioSystem final : public EngineSystem {
public:
    // Joins `world`'s loop until destroyed; the engine must outlive it.
    AudioSystem(World& world, AudioEngine& engine);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The transform the listener follows (null: back to the AudioListener component).
    void SetListenerTransform(Transform* transform) { listenerTransform_ = transform; }
    [[nodiscard]] Transform* listenerTransform() const;

    void LateUpdate() override;

private:
    void PlaceListener(float unscaledDeltaTime);

    World& world_;
    AudioEngine& engine_;
    Ref<Transform> listenerTransform_;
    Ref<Transform> lastListener_;
};

}  // namespace lintas
