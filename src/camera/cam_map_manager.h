// CamMapManager: the route map's camera rig. It flies over the map of Java at its own height:
// buttons jump it over the vehicle or glide it to where the vehicle started, to the trip's
// origin city or to its destination city (from "KotaAsal" and "KotaTujuan"; a name the map
// does not know is Jakarta). A glide eases out and ends within a second; glides started
// together all move the rig, the last one started has the last word.
// Depends on core and prefs.
#pragma once

#include <string>

#include "platform/core/object.h"

namespace lintas {

class CamMapManager final : public Component {
public:
    Ref<GameObject> MapCam;
    Ref<GameObject> player;
    Ref<GameObject> Jakarta;
    Ref<GameObject> Bandung;
    Ref<GameObject> Semarang;
    Ref<GameObject> Solo;
    Ref<GameObject> Yogyakarta;
    Ref<GameObject> Surabaya;
    Ref<GameObject> Malang;
    Ref<GameObject> Banyuwangi;
    Vector3 playerPosition;
    Vector3 homePosition;
    Vector3 tujuanPosition;

    void Start() override;

    // Map buttons.
    void KeTengah();
    void MovePlayer();
    void MoveHome();
    void MoveTujuan();
    Routine MoveFunction(Vector3 sapi);

    // The marker a stored city name selects: the city of that exact name, else Jakarta.
    GameObject* MarkerOf(const std::string& city) const;

private:
    Vector3 AtRigHeight(const GameObject* object) const;
};

}  // namespace lintas
