// SceneLoader: what the trigger knows of its own place.
#include "trip/scene_loader.h"

#include "platform/core/world.h"

namespace lintas {

void SceneLoader::Start() {
    if (Scene* own = gameObject().scene()) currentScene = own->name();
    Parent = transform().parent();
    if (Parent && Parent->childCount() > 1) posisi = Parent->GetChild(1);
}

}  // namespace lintas
