// Gives a lamp glass its material. Kept apart so the cab controls, which tint UI images,
// need no render header (the two modules' headers cannot meet in one file). Depends on core.
#pragma once

#include <memory>

#include "platform/core/object.h"

namespace lintas {

class MeshRenderer;
class Material;

// Skips an absent glass (a vehicle without that lamp) or material.
void WearGlass(const Ref<MeshRenderer>& glass, const std::shared_ptr<Material>& material);

}  // namespace lintas
