// TemplateManager: the body decoration the player chose in the garage ("Template" 1 to 3),
// shown on the vehicle it sits on before the first frame, with the game's title on each
// decoration; 0 hides all three, any other value leaves them as the scene has them.
// Depends on core, prefs and render's TextMesh.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class TextMesh;

class TemplateManager : public Component {
public:
    Ref<GameObject> Template1;
    Ref<GameObject> Template2;
    Ref<GameObject> Template3;
    Ref<TextMesh> DataJudul1;
    Ref<TextMesh> DataJudul2;
    Ref<TextMesh> DataJudul3;

    void Start() override;
};

}  // namespace lintas
