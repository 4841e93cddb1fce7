// The main camera first; with none, the first camera drawing the screen (a mirror's or a
// map's camera draws into a picture and is no one's ears); with none, the scene's own
// AudioListener component.
#include "app/listener_follow.h"

#include "platform/audio/audio_system.h"
#include "platform/render/camera.h"

namespace lintas {

ListenerFollow::ListenerFollow(World& world, AudioSystem& audio) : world_(world), audio_(audio) {
    world_.AddSystem(*this);
}

ListenerFollow::~ListenerFollow() {
    world_.RemoveSystem(*this);
}

void ListenerFollow::LateUpdate() {
    Camera* camera = Camera::main();
    for (Camera* onScreen : Camera::allCameras()) {
        if (camera) break;
        if (!onScreen->targetTexture()) camera = onScreen;
    }
    audio_.SetListenerTransform(camera ? &camera->transform() : nullptr);
}

}  // namespace lintas
