/*
 * Makes the teleport reachable by name in two places: it extends the GameManager builder it is
 * given, then registers the stand-alone Teleport as a separate class. Both offer a
 * teleportPlayerPay operation, each bound to its own class's method. The caller must therefore
 * have opened GameManager's builder first, as RegisterTripTypes does.
 */
#include "trip/teleport_types.h"

#include "platform/ui/text.h"
#include "trip/teleport.h"

namespace lintas {

void RegisterTeleportTypes(TypeRegistry& registry, ClassBuilder<GameManager>& gameManager) {
    using G = GameManager;
    // GameManager's target, TeleportParent and teleportPositions are not repeated here, because
    // RegisterSetupFields declares them.
    gameManager.Field("Shop", &G::Shop)
        .Field("closestPosition", &G::closestPosition)
        .Field("rewarded", &G::rewarded)
        .Field("PesanTeleport", &G::PesanTeleport)
        .Operation("teleportPlayerPay", &G::teleportPlayerPay)
        .Operation("TutupShop", &G::TutupShop);
    using T = Teleport;
    registry.Register<Teleport>("Teleport")
        .Field("Shop", &T::Shop)
        .Field("target", &T::target)
        .Field("TeleportParent", &T::TeleportParent)
        .Field("rewarded", &T::rewarded)
        .Field("teleportPositions", &T::teleportPositions)
        .Field("closestPosition", &T::closestPosition)
        .Operation("teleportPlayerPay", &T::teleportPlayerPay);
}

}  // namespace lintas
