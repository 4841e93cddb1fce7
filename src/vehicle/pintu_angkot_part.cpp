// PintuAngkotPart holds references only; this unit keeps its class in the vehicle library.
#include "vehicle/pintu_angkot_part.h"
