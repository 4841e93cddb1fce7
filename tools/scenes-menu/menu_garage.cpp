// Garage stage, display models and catalog fields.
#include "menu_garage.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "content/layout_parts.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;
using content::layout::Component;
using content::layout::Fail;
using content::layout::Need;

// Far from the city map, so neither camera sees the other's scene.
constexpr std::array<double, 3> kStagePosition = {-3000.0, 0.0, 0.0};
constexpr float kTurntableRadius = 7.5f;
// The disc is raised by half of this and the display point by all of it, so the disc spans 0 to
// 0.3 and a model placed at the point stands on its top.
constexpr float kTurntableHeight = 0.3f;

// Each name is used three times: as the mesh's material, in the renderer's material path and as a
// key in GarageMaterials. All three have to agree.
const char* kFloor = "GarageFloor";
const char* kTurntable = "GarageTurntable";

std::string MaterialPath(const char* name) {
    return std::string("menu/") + name + ".material.json";
}

// What a display model keeps: what it looks like, with the body decoration the player chose.
bool Drawn(const json& component) {
    const std::string cls = component.value("class", "");
    // An allow list: a component of another class, or with no class at all, is dropped.
    return cls == "MeshFilter" || cls == "MeshRenderer" || cls == "TextMesh" || cls == "TemplateManager";
}

// Copies the tree recursively. An object left with no components still stays, because its
// position, rotation and scale carry its children.
json DisplayObject(const json& object) {
    json out = {{"name", object.value("name", "")}, {"components", json::array()}};
    // Keys the source lacks are not written, so no default is invented here; other keys, such as a
    // tag, are lost.
    for (const char* key : {"position", "rotation", "scale", "active"})
        if (object.contains(key)) out[key] = object[key];
    for (const json& c : object.value("components", json::array()))
        if (Drawn(c)) out["components"].push_back(c);
    if (object.contains("children")) {
        out["children"] = json::array();
        for (const json& child : object["children"]) out["children"].push_back(DisplayObject(child));
    }
    return out;
}

json DisplayModel(const json& modelFile, const std::string& name) {
    json root = DisplayObject(Need(modelFile, "root", name));
    // The root takes the display name in place of its own, because the catalog's "vehicles"
    // entries refer to the model by that name.
    root["name"] = name;
    root["tag"] = "Player";
    return {{"format", 1}, {"root", std::move(root)}};
}

json MeshObject(const char* name, const char* mesh, const char* material) {
    return {{"name", name},
            {"components",
             {Component("MeshFilter", {{"sharedMesh", mesh}}),
              Component("MeshRenderer", {{"sharedMaterials", {MaterialPath(material)}}})}}};
}

json Disc() {
    json disc = MeshObject("Piringan", kTurntableMesh, kTurntable);
    disc["position"] = {0.0, kTurntableHeight / 2, 0.0};
    // A quarter turn about z brings the cylinder's x axis upright. It sits on the disc and not on
    // its parent, so the parent can spin about a plain vertical axis.
    disc["rotation"] = {0.0, 0.0, 90.0};
    return disc;
}

// Looks at the turntable's middle from the front left, far enough for the longest bus as it
// turns, a little from above.
json GarageCamera() {
    // The position is relative to the stage root. The yaw follows from atan(11 / 15.5), about 35
    // degrees; over the 19 units to the middle, the 12 degree pitch drops the view by about 4, so
    // it passes the centre near height 1.5. The far plane of 120 ends well short of the city, 3000
    // away.
    return {{"name", "GarageCamera"},
            {"position", {-11.0, 5.5, -15.5}},
            {"rotation", {12.0, 35.0, 0.0}},
            {"components",
             {Component("Camera", {{"fieldOfView", 42.0},
                                   {"nearClipPlane", 0.3},
                                   {"farClipPlane", 120.0},
                                   {"clearFlags", 2},
                                   {"backgroundColor", {0.1, 0.11, 0.13, 1.0}},
                                   {"depth", -5.0}})}}};
}

json Stage() {
    // At 12 degrees per second a full turn takes 30 seconds. The display point is a child, so it
    // turns with the disc.
    json turntable = {{"name", "Meja"},
                      {"components", {Component("GarageTurntable", {{"degreesPerSecond", 12.0}})}},
                      {"children",
                       {Disc(),
                        {{"name", "RespawnPoint"}, {"position", {0.0, kTurntableHeight, 0.0}}}}}};
    return {{"name", kGarageRoot},
            {"active", false},
            {"position", kStagePosition},
            {"children",
             {MeshObject("Lantai", kFloorMesh, kFloor),
              std::move(turntable),
              {{"name", "LampuUtama"},
               {"rotation", {45.0, 30.0, 0.0}},
               {"components", {Component("Light", {{"color", {1.0, 0.96, 0.9, 1.0}},
                                                    {"intensity", 1.1}})}}},
              {{"name", "LampuSamping"},
               {"rotation", {25.0, -140.0, 0.0}},
               {"components", {Component("Light", {{"color", {0.6, 0.7, 0.9, 1.0}},
                                                    {"intensity", 0.45}})}}},
              GarageCamera()}}};
}

content::Mesh Floor() {
    content::Mesh mesh;
    // The centre lies half the thickness below zero, which puts the floor's top at height 0, where
    // the disc begins.
    mesh.AddBox(kFloor, {0.f, -0.05f, 0.f}, {60.f, 0.1f, 60.f}, 0.1f);
    return mesh;
}

// A disc: a short cylinder along x, stood up by the object's turn.
content::Mesh Turntable() {
    content::Mesh mesh;
    mesh.AddCylinderX(kTurntable, {0.f, 0.f, 0.f}, kTurntableRadius, kTurntableHeight, 48);
    return mesh;
}

}  // namespace

// All or nothing: the result holds either the whole garage or just an error text.
GarageContent BuildGarage(const json& garage, const ModelReader& readModel) {
    GarageContent out;
    try {
        if (!garage.is_array() || garage.empty()) Fail("garage.json lists no vehicles");
        // Parallel lists: index i in each one belongs to garage entry i, so every pass of the loop
        // must add exactly one element to all six.
        json names = json::array(), prices = json::array(), models = json::array(),
             bodies = json::array(), glass = json::array(), liveries = json::array();
        for (std::size_t i = 0; i < garage.size(); ++i) {
            const json& entry = garage[i];
            const std::string where = "garage entry " + std::to_string(i);
            const std::string prefab = Need(entry, "prefab", where);
            std::optional<json> model = readModel(prefab);
            // Fail has to throw here, since the model is dereferenced right after.
            if (!model) Fail(where + ": no model " + prefab);
            // Named by index and not by prefab, so two entries sharing a prefab still get separate
            // models, such as GarageVehicle0 and GarageVehicle2.
            const std::string display = "GarageVehicle" + std::to_string(i);
            out.prefabs.emplace_back(display, DisplayModel(*model, display));
            names.push_back(Need(entry, "name", where));
            prices.push_back(Need(entry, "price", where));
            models.push_back({{"prefab", display}});
            bodies.push_back(Need(entry, "material", where));
            glass.push_back(Need(entry, "glass", where));
            liveries.push_back(Need(entry, "livery", where));
        }
        // The reference spells out the object names set in Stage; renaming "Meja" or
        // "RespawnPoint" there means changing it here too.
        out.controllerFields = {{"vehicleNames", names},       {"Values", prices},
                                {"vehicles", models},          {"vehicleMaterial", bodies},
                                {"vehicleKaca", glass},        {"vehicleLivery", liveries},
                                {"RespawnPoint", {{"ref", std::string(kGarageRoot) + "/Meja/RespawnPoint"}}}};
        out.stage = Stage();
        out.floor = Floor();
        out.turntable = Turntable();
    } catch (const std::exception& e) {
        // Drops what was gathered before the failure: if the third entry has no price, three
        // display models are already stored by then.
        out = GarageContent{};
        out.error = e.what();
    }
    return out;
}

json GarageMaterials() {
    auto colored = [](json color, double gloss) {
        return json{{"shader", "Standard"},
                    {"colors", {{"_Color", std::move(color)}}},
                    {"floats", {{"_Glossiness", gloss}}}};
    };
    // Keyed through the same MaterialPath that the stage's renderers use, so the references and
    // the file names cannot drift apart.
    return {{MaterialPath(kFloor), colored({0.3, 0.31, 0.33, 1.0}, 0.15)},
            {MaterialPath(kTurntable), colored({0.55, 0.57, 0.6, 1.0}, 0.6)}};
}

}  // namespace lintas::menugen
