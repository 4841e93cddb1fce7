// The cab fittings of the trip tests.
#include "cab_rig.h"

#include "platform/anim/animator.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "trip/game_manager.h"
#include "vehicle/pintu.h"
#include "vehicle/wiper.h"

namespace lintas::trip_test {

namespace {
// Each call makes a new material, and the name is its identity in the tests: they compare what
// Worn() returns with these strings, so renaming one here breaks the tables there.
std::shared_ptr<Material> Named(const char* name, const char* shader = "Standard") {
    return std::make_shared<Material>(Shader::Find(shader), name);
}
}  // namespace

// Needs a controller whose trip has started. The materials come first because the glasses are
// handed them as they are made. Everything starts switched off, so a test that finds a part lit
// knows a button did it.
void FitCab(GameManager& gm, World& world) {
    gm.LampuMati = Named("LampuMati");
    gm.LampuKuning = Named("LampuKuning");
    gm.LampuPutih = Named("LampuPutih");
    gm.LampuMerah = Named("LampuMerah");
    gm.tailLampGlass = Named("LampuMerahRedup");
    gm.LampuStroboOff = Named("LampuStroboOff");
    // The lit strobe alone uses another shader than the rest.
    gm.LampuStroboOn = Named("LampuStroboOn", "Emissive");
    // The shared material is set, and Worn() reads the shared one too, so both speak of the same
    // material object.
    auto glass = [&](const char* name, const std::shared_ptr<Material>& wears) {
        auto* r = world.CreateGameObject(name)->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(wears);
        return r;
    };
    gm.LampuDepan = glass("LampuDepan", gm.LampuMati);
    gm.LampuBelakang = glass("LampuBelakang", gm.LampuMati);
    gm.LampuBelakangG = glass("LampuBelakangG", gm.LampuMati);
    gm.LampuRetingKiri = glass("LampuRetingKiri", gm.LampuMati);
    gm.LampuRetingKiriG = glass("LampuRetingKiriG", gm.LampuMati);
    gm.LampuRetingKanan = glass("LampuRetingKanan", gm.LampuMati);
    gm.LampuRetingKananG = glass("LampuRetingKananG", gm.LampuMati);
    gm.StroboLamp = glass("StroboLamp", gm.LampuStroboOff);
    gm.StroboList = glass("StroboList", gm.LampuStroboOff);
    auto off = [&](const char* name) {
        GameObject* go = world.CreateGameObject(name);
        go->SetActive(false);
        return go;
    };
    gm.LampuJauh = off("LampuJauh");
    gm.LampuNyalaDepan = off("LampuNyalaDepan");
    gm.LampuNyalaBelakang = off("LampuNyalaBelakang");
    gm.Reting = off("Reting");
    // The vehicle's door and wiper controllers, which the door and wiper buttons work.
    GameObject* controls = world.CreateGameObject("Kendaraan");
    auto* w = controls->AddComponent<wiper>();
    w->Suara = off("SuaraWiper");
    // The pairs hold addresses of the controller's fields, so the loop fills both wipers in place.
    // The animators start disabled, which makes Wiping() false until the wiper button is pressed.
    for (auto [blade, animator] : {std::pair{&w->Wiper1, &w->sapi1}, std::pair{&w->Wiper2, &w->sapi2}}) {
        GameObject* go = world.CreateGameObject("Wiper");
        *animator = go->AddComponent<Animator>();
        (*animator)->SetEnabled(false);
        *blade = go;
    }
    gm.wipers = w;
    auto* doors = controls->AddComponent<Pintu>();
    // The doors are fresh transforms without a rotation. The door tests measure swing angles from
    // that pose as the closed one.
    for (Ref<Transform>* door : {&doors->PintuKiri, &doors->PintuKanan, &doors->PintuAtas, &doors->PintuBawah})
        *door = &world.CreateGameObject("Pintu")->transform();
    gm.pintu = doors;
}

// Works on the glasses only and leaves the signal flags and the blinker to the caller. The glasses
// are used without a null check, so FitCab() must have run.
void UnlitIndicators(GameManager& gm) {
    for (const Ref<MeshRenderer>* glass : {&gm.LampuRetingKiri, &gm.LampuRetingKiriG,
                                           &gm.LampuRetingKanan, &gm.LampuRetingKananG})
        (*glass)->SetSharedMaterial(gm.LampuMati);
}

// A missing glass and a glass without a material both give "", so a comparison then fails with a
// readable value and nothing null is followed.
std::string Worn(const Ref<MeshRenderer>& glass) {
    const std::shared_ptr<Material> m = glass ? glass->sharedMaterial() : nullptr;
    return m ? m->name() : "";
}

// The first wiper stands for both; the second is not looked at. A vehicle without a controller or
// animator counts as not wiping.
bool Wiping(const GameManager& gm) {
    return gm.wipers && gm.wipers->sapi1 && gm.wipers->sapi1->enabled();
}

}  // namespace lintas::trip_test
