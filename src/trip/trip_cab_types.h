// GameManager's cab controls (toggles, door states, HUD indicators, in-cab screen and their
// handlers), declared to the registry. Called by RegisterTripTypes. Depends on core's registry.
#pragma once

#include "platform/core/registry.h"

namespace lintas {

class GameManager;

void RegisterCabControls(ClassBuilder<GameManager>& builder);

}  // namespace lintas
