// Material definitions.
#include "content/materials.h"

#include "content/ambient_layout.h"
#include "content/vehicle_fittings.h"
#include "content/vehicle_model.h"

namespace lintas::content {

namespace {

using nlohmann::json;

json Material(const std::string& shader, std::array<double, 4> color, const std::string& texture = "") {
    json m = {{"shader", shader}, {"colors", {{"_Color", color}}}};
    if (!texture.empty()) m["textures"] = {{"_MainTex", "textures/" + texture}};
    return m;
}

// Lamp glass: the lamp code swaps these materials and drives the emission properties.
json Lamp(std::array<double, 4> glass, std::array<double, 3> emission) {
    json m = Material("Standard", glass);
    m["textures"]["_EmissionMap"] = "textures/lamp_glow.png";
    m["colors"]["_EmissionColor"] = {emission[0], emission[1], emission[2], 1.0};
    m["vectors"] = {{"_EmissionMapScaleOffset", {1.0, 1.0, 0.0, 0.0}}};
    return m;
}

}  // namespace

json BuildMaterialLibrary(const std::vector<VehicleSpec>& vehicles) {
    json lib = {
        {"Asphalt", Material("Standard", {1, 1, 1, 1}, "asphalt.png")},
        {"Shoulder", Material("Standard", {1, 1, 1, 1}, "gravel.png")},
        {"Grass", Material("Standard", {1, 1, 1, 1}, "grass.png")},
        {"Field", Material("Standard", {1, 1, 1, 1}, "field.png")},
        {"Sand", Material("Standard", {1, 1, 1, 1}, "sand.png")},
        {"Rock", Material("Standard", {1, 1, 1, 1}, "rock.png")},
        {"Water", Material("Transparent", {1, 1, 1, 0.85}, "water.png")},
        {"Concrete", Material("Standard", {0.7, 0.7, 0.68, 1})},
        {"Steel", Material("Standard", {0.55, 0.57, 0.6, 1})},
        {"Roof", Material("Standard", {0.55, 0.25, 0.18, 1})},
        {"Trunk", Material("Standard", {0.35, 0.25, 0.15, 1})},
        {"Leaves", Material("Standard", {0.15, 0.42, 0.12, 1})},
        {"Penanda", Material("Standard", {0.1, 0.35, 0.8, 1})},
        {"PenandaBarang", Material("Standard", {0.95, 0.55, 0.1, 1})},
        {"Baju", Material("Standard", {0.75, 0.3, 0.25, 1})},
        {"Celana", Material("Standard", {0.2, 0.22, 0.3, 1})},
        {"Kulit", Material("Standard", {0.72, 0.52, 0.38, 1})},
        {"Peti", Material("Standard", {0.6, 0.45, 0.25, 1})},
        // Figures: outfits, skin and hair, animals, bicycles and the train.
        {"Baju1", Material("Standard", {0.2, 0.45, 0.75, 1})},
        {"Baju2", Material("Standard", {0.95, 0.85, 0.3, 1})},
        {"Baju3", Material("Standard", {0.25, 0.6, 0.35, 1})},
        {"Celana1", Material("Standard", {0.45, 0.35, 0.25, 1})},
        {"Rambut", Material("Standard", {0.06, 0.05, 0.05, 1})},
        {"Sepatu", Material("Standard", {0.12, 0.1, 0.08, 1})},
        {"Sapi", Material("Standard", {0.55, 0.35, 0.2, 1})},
        {"SapiBelang", Material("Standard", {0.92, 0.9, 0.85, 1})},
        {"Kambing", Material("Standard", {0.85, 0.82, 0.75, 1})},
        {"KambingGelap", Material("Standard", {0.3, 0.25, 0.2, 1})},
        {"Kuku", Material("Standard", {0.15, 0.13, 0.1, 1})},
        {"Ayam", Material("Standard", {0.75, 0.4, 0.15, 1})},
        {"Jengger", Material("Standard", {0.85, 0.1, 0.1, 1})},
        {"Paruh", Material("Standard", {0.95, 0.75, 0.2, 1})},
        {"Sepeda", Material("Standard", {0.15, 0.3, 0.6, 1})},
        {"Kereta", Material("Standard", {0.85, 0.85, 0.82, 1})},
        {"KeretaStrip", Material("Standard", {0.15, 0.3, 0.65, 1})},
        {"KeretaLoko", Material("Standard", {0.9, 0.45, 0.1, 1})},
        {"KeretaKaca", Material("Standard", {0.2, 0.25, 0.3, 1})},
        {"Lambung", Material("Standard", {0.9, 0.9, 0.92, 1})},
        {"Dek", Material("Standard", {0.35, 0.38, 0.4, 1})},
        {"PetaLaut", Material("Standard", {0.12, 0.35, 0.6, 1})},
        {"PetaDarat", Material("Standard", {0.35, 0.6, 0.25, 1})},
        {"PetaJalan", Material("Unlit", {0.98, 0.85, 0.2, 1})},
        {"PetaPin", Material("Standard", {0.9, 0.15, 0.15, 1})},
        {"PalangKA", Material("Standard", {0.9, 0.15, 0.12, 1})},
        {"Bantalan", Material("Standard", {0.45, 0.42, 0.38, 1})},
        {"LampuHijau", Lamp({0.1, 0.9, 0.3, 0.9}, {0.1, 1.0, 0.3})},
        {"Sky", Material("Skybox/Panoramic", {1, 1, 1, 1}, "sky.png")},
        {"SkyMalam", Material("Skybox/Panoramic", {1, 1, 1, 1}, "sky_night.png")},
        {"Ban", Material("Standard", {0.08, 0.08, 0.08, 1})},
        {"Velg", Material("Standard", {0.7, 0.72, 0.75, 1})},
        {"Wiper", Material("Standard", {0.05, 0.05, 0.05, 1})},
        {"Bemper", Material("Standard", {0.12, 0.12, 0.13, 1})},
        {"Kolong", Material("Standard", {0.035, 0.035, 0.04, 1})},
        {"Atap", Material("Standard", {0.74, 0.75, 0.77, 1})},
        {"LampuMati", Lamp({0.85, 0.85, 0.85, 0.9}, {0, 0, 0})},
        {"LampuKuning", Lamp({1.0, 0.75, 0.1, 0.9}, {1.0, 0.6, 0.05})},
        {"LampuMerah", Lamp({0.9, 0.1, 0.1, 0.9}, {1.0, 0.05, 0.05})},
        // The tail lights' glow: a deep red well below the brake lamps' LampuMerah.
        {"LampuMerahRedup", Lamp({0.55, 0.06, 0.06, 0.9}, {0.38, 0.02, 0.02})},
        {"LampuPutih", Lamp({1.0, 1.0, 0.95, 0.9}, {1.0, 1.0, 0.9})},
        {"LampuStroboOff", Lamp({0.3, 0.35, 0.6, 0.9}, {0, 0, 0})},
        {"LampuStroboOn", Lamp({0.3, 0.5, 1.0, 0.9}, {0.2, 0.45, 1.0})},
    };
    lib.update(AmbientMaterials());
    // The strobe knows it is switched on by its glass's shader.
    lib["LampuStroboOn"]["shader"] = kStrobeOnShader;
    for (int v = 0; v < 4; ++v) {
        lib["Facade" + std::to_string(v)] = Material("Standard", {1, 1, 1, 1}, "facade" + std::to_string(v) + ".png");
    }
    for (size_t i = 0; i < vehicles.size(); ++i) {
        const int index = static_cast<int>(i);
        const std::string livery = "livery_" + std::to_string(i) + ".png";
        lib[BodyMaterial(index)] = Material("Standard", {1, 1, 1, 1}, livery);
        json glass = Material("Transparent", {0.55, 0.65, 0.7, 0.55}, livery);
        lib[GlassMaterial(index)] = glass;
    }
    return lib;
}

}  // namespace lintas::content
