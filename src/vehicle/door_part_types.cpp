// The minibus door holder and its two doors.
#include "vehicle/door_part_types.h"

#include "vehicle/pintu_angkot_part.h"

namespace lintas {

void RegisterDoorPartTypes(TypeRegistry& registry) {
    registry.Register<PintuAngkotPart>("PintuAngkotPart")
        .Field("Pintu1", &PintuAngkotPart::Pintu1)
        .Field("Pintu2", &PintuAngkotPart::Pintu2);
}

}  // namespace lintas
