// ListenerFollow: keeps the audio listener on the camera that draws the screen, so sounds are
// heard from where the player looks whichever scene put that camera there. Runs in the late
// update just before the audio system places the listener. Depends on core, render, audio.
#pragma once

#include "platform/core/world.h"

namespace lintas {

class AudioSystem;

class ListenerFollow final : public EngineSystem {
public:
    ListenerFollow(World& world, AudioSystem& audio);
    ~ListenerFollow() override;
    ListenerFollow(const ListenerFollow&) = delete;
    ListenerFollow& operator=(const ListenerFollow&) = delete;

    int order() const override { return -10; }
    void LateUpdate() override;

private:
    World& world_;
    AudioSystem& audio_;
};

}  // namespace lintas
