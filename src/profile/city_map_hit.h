// What the menu's city map reports for a tap that hit something: the object of the collider
// under the tap. PilihKota only needs its name, which is the city's name.
// Depends on core objects.
#pragma once

#include "platform/core/object.h"

namespace lintas {

struct CityMapHit {
    Ref<GameObject> gameObject;
};

}  // namespace lintas
