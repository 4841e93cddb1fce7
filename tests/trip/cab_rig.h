// A full set of cab fittings for the trip controller, made in code (the fixture bus carries
// only a few): lamp glasses wearing the unlit material, light objects, the blinker, and the
// vehicle's wiper controller (animators and sound) and door controller (four doors). Kept apart from files that
// include the UI headers.
#pragma once

#include <string>

#include "platform/core/object.h"

namespace lintas {
class GameManager;
class MeshRenderer;
class World;

namespace trip_test {

void FitCab(GameManager& gm, World& world);
// All four indicator glasses unlit.
void UnlitIndicators(GameManager& gm);
// The name of the material a glass wears, "" for none.
std::string Worn(const Ref<MeshRenderer>& glass);
// Whether the wiper's animator runs.
bool Wiping(const GameManager& gm);

}  // namespace trip_test
}  // namespace lintas
