// tulisan: the parent's name on the label.
#include "world/tulisan.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/text_mesh.h"

namespace lintas {

void tulisan::Start() {
    const Transform* parent = transform().parent();
    if (!parent) {
        Log::Warning(fmt::format("Label \"{}\" hangs under nothing: it shows no name", name()));
        return;
    }
    // The name is read once, so renaming the parent later does not change the label. An object
    // without a TextMesh is passed over silently.
    if (auto* text = GetComponent<TextMesh>()) text->SetText(parent->gameObject().name());
}

}  // namespace lintas
