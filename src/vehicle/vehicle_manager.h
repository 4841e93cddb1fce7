// VehicleManager: the record of a player vehicle's fittings (lamps, doors, wipers and lamp
// materials), the view settings the cameras read, and the two route flags raised when the
// vehicle drives into the finish or into the sea. The trip controller copies the fittings
// once and polls the flags every frame. Depends on core, render (renderer and material types).
#pragma once

#include <memory>

#include "platform/core/collider.h"
#include "platform/core/object.h"

namespace lintas {

// Declared only: the render module's headers clash with the UI's, and the HUD code that
// reads these fields includes the UI.
class MeshRenderer;
class Material;

class VehicleManager : public Component {
public:
    Ref<MeshRenderer> LampuBelakang;
    Ref<MeshRenderer> LampuDepan;
    Ref<MeshRenderer> LampuRetingKanan;
    Ref<MeshRenderer> LampuRetingKiri;
    Ref<MeshRenderer> LampuBelakangG;
    Ref<MeshRenderer> LampuRetingKananG;
    Ref<MeshRenderer> LampuRetingKiriG;
    Ref<Transform> PintuKiri;
    Ref<Transform> PintuKanan;
    Ref<Transform> PintuAtas;
    Ref<Transform> PintuBawah;
    Ref<MeshRenderer> StroboLamp;
    Ref<MeshRenderer> StroboList;
    Ref<GameObject> LampuNyalaDepan;
    Ref<GameObject> LampuNyalaBelakang;
    Ref<GameObject> LampuJauh;
    Ref<GameObject> Reting;
    Ref<GameObject> WiperKiri;
    Ref<GameObject> WiperKanan;
    Ref<GameObject> SuaraWiper;
    Ref<Transform> driverView;
    float viewDistance = 10.f;
    float viewHeight = 3.5f;
    std::shared_ptr<Material> LampuMati;
    std::shared_ptr<Material> LampuKuning;
    std::shared_ptr<Material> LampuMerah;
    std::shared_ptr<Material> LampuPutih;
    std::shared_ptr<Material> LampuStroboOff;
    std::shared_ptr<Material> LampuStroboOn;
    bool Finish = false;
    bool Laut = false;

    // Raises the flags; nothing ever lowers them during a trip.
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lintas
