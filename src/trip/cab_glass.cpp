// Lamp glass materials.
#include "trip/cab_glass.h"

#include "platform/render/mesh_renderer.h"

namespace lintas {

// Assigns the material as a shared one, leaving the glass unchanged when either is null.
void WearGlass(const Ref<MeshRenderer>& glass, const std::shared_ptr<Material>& material) {
    if (glass && material) glass->SetSharedMaterial(material);
}

}  // namespace lintas
