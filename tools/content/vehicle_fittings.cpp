// Building the fittings from the catalog's places.
#include "content/vehicle_fittings.h"

#include <string>
#include <vector>

namespace lintas::content {

namespace {

using nlohmann::json;
using V3 = std::array<float, 3>;

V3 F(Vec3 v) { return {static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2])}; }

// A wiper parks lying along the screen's foot and sweeps up past upright and back. Its
// animator starts disabled: the wiper switch enables it, which sets "Wipe" going.
json WiperAnimator() {
    constexpr double parked = -85.0, swept = 15.0, sweep = 0.6;
    auto state = [](const char* name, bool loop, json keys) {
        json track = {{"path", ""}, {"rotation", std::move(keys)}};
        return json{{"name", name}, {"loop", loop}, {"tracks", json::array({track})}};
    };
    json animator;
    animator["states"] = {state("Idle", false, {{0, 0, 0, parked}}),
                          state("Wipe", true, {{0, 0, 0, parked}, {sweep, 0, 0, swept}, {2 * sweep, 0, 0, parked}})};
    animator["defaultState"] = "Wipe";
    animator["enabled"] = false;
    return animator;
}

// Headlights light the road ahead (dipped a little), the high beam reaches far and level, the
// tail light is a faint red glow behind. All start off.
void AddLight(SceneNode& node) {
    json& light = node.AddComponent("Light");
    light["shadows"] = false;
    if (node.name == "LampuNyalaBelakang") {
        light["type"] = 1;  // point
        light["color"] = {1.0, 0.1, 0.05, 1.0};
        light["intensity"] = 0.8;
        light["range"] = 5.0;
    } else {
        const bool high = node.name == "LampuJauh";
        light["type"] = 2;  // spot
        light["color"] = {1.0, 0.96, 0.85, 1.0};
        // The road meets the beam at a glancing angle, so it takes a strong lamp to show.
        light["intensity"] = high ? 6.0 : 5.0;
        light["range"] = high ? 90.0 : 45.0;
        light["spotAngle"] = high ? 38.0 : 75.0;
        node.euler = {high ? 1.5 : 7.0, 0, 0};
    }
    node.active = false;
}

// The patterns each strobe plays while switched on: a wig-wag through the six cycle colours,
// the same back and forth, then random flashes.
json StrobePatterns() {
    auto pattern = [](int order, int count, double fps) {
        return json{{"AnimTexture", kStrobeSheet}, {"FramesOrder", order}, {"PlayCount", count},
                    {"XTiles", kStrobeSheetColumns}, {"YTiles", kStrobeSheetRows}, {"FPS", fps}};
    };
    return json::array({pattern(0, 6, 12.0), pattern(1, 4, 16.0), pattern(2, 3, 10.0)});
}

void AddStrobe(SceneNode& node) {
    json& lamp = node.AddComponent("StroboLamp");
    lamp["Animations"] = StrobePatterns();
    lamp["enabled"] = false;  // the strobe switch turns it on through its glass
    node.AddComponent("ControlStrobo")["shader1"] = kStrobeOnShader;
}

std::string LampMaterial(const std::string& kind) {
    if (kind == "strobe") return "LampuStroboOff";
    return "LampuMati";  // every lamp glass starts unlit
}

// Offset of a door panel from its hinge: side doors hang back from the front edge, the
// upper flap hangs down from the top, the lower one stands up from the bottom, the rear pair
// reach in from the corners.
V3 DoorPanelCentre(const Fitting& f) {
    const V3 size = F(f.size);
    if (f.name == "PintuAtas") return {0, -size[1] / 2, 0};
    if (f.name == "PintuBawah") return {0, size[1] / 2, 0};
    if (f.name == "Pintu1") return {-size[0] / 2, size[1] / 2, 0};  // towards the middle
    if (f.name == "Pintu2") return {size[0] / 2, size[1] / 2, 0};
    return {0, size[1] / 2, -size[2] / 2};
}

bool IsDoor(const Fitting& f) { return f.name.rfind("Pintu", 0) == 0; }
bool IsIndicator(const Fitting& f) { return f.name.rfind("LampuReting", 0) == 0; }

// The blinker: while the indicators run, its "Kedip" child flashes unlit covers over all
// four indicator glasses, so whichever glasses are amber blink and the others stay dark.
void AddBlinker(SceneNode& node, const std::vector<Fitting>& all, int index, VehicleModel& model) {
    Mesh covers;
    for (const Fitting& f : all) {
        if (!IsIndicator(f) || !f.present) continue;
        const V3 at = F(f.position), size = F(f.size), base = F(node.position);
        const float out = at[2] > 0 ? 0.012f : -0.012f;  // just in front of the glass
        covers.AddBox("LampuMati", {at[0] - base[0], at[1] - base[1], at[2] - base[2] + out},
                      {size[0] + 0.01f, size[1] + 0.01f, size[2]});
    }
    node.AddComponent("LampuReting")["flashing_Label"] = ObjectRef("Fittings/Reting/Kedip");
    node.active = false;
    if (covers.empty()) return;
    SceneNode& kedip = node.AddChild("Kedip");
    const std::string path = "vehicles/" + std::to_string(index) + "/Kedip.lmesh";
    AttachMesh(kedip, path, covers);
    model.meshes.push_back({path, std::move(covers)});
}

// The vehicle's own door and wiper controllers: the cab's buttons work the fittings through
// them. A fitting the vehicle lacks is an empty placeholder, which they skip.
void AddDoorAndWiperControls(SceneNode& root) {
    json& doors = root.AddComponent("Pintu");
    for (const char* door : {"PintuKiri", "PintuKanan", "PintuAtas", "PintuBawah"})
        doors[door] = ObjectRef(std::string("Fittings/") + door);
    json& wipers = root.AddComponent("wiper");
    wipers["Wiper1"] = ObjectRef("Fittings/WiperKiri");
    wipers["Wiper2"] = ObjectRef("Fittings/WiperKanan");
    wipers["Suara"] = ObjectRef("Fittings/SuaraWiper");
}

}  // namespace

void AddFittings(const VehicleSpec& vehicle, int index, VehicleModel& model, json& manager) {
    SceneNode& fittings = model.root.AddChild("Fittings");
    const std::vector<Fitting> all = vehicle.Fittings();
    for (const Fitting& f : all) {
        SceneNode& node = fittings.AddChild(f.name);
        node.position = f.position;
        const std::string path = "Fittings/" + f.name;
        // Lamp glass and strobes are renderer fields; the others name the object itself.
        const bool renderer = f.kind == "white" || f.kind == "red" || f.kind == "amber" || f.kind == "strobe";
        if (f.name != "Pintu1" && f.name != "Pintu2") {
            manager[f.name] = renderer ? json{{"ref", path}, {"component", "MeshRenderer"}} : ObjectRef(path);
        }
        if (renderer && !f.present) {
            node.AddComponent("MeshRenderer")["sharedMaterials"] = json::array();  // placeholder
            continue;
        }
        if (f.kind == "light") {
            AddLight(node);
            continue;
        }
        if (f.kind == "flasher") {
            AddBlinker(node, all, index, model);
            continue;
        }
        if (f.kind == "sound") {
            // Off until the wipers run: activating the object starts the loop.
            json& source = node.AddComponent("AudioSource");
            source["clip"] = ClipAsset("wiper.wav");
            source["loop"] = true;
            source["playOnAwake"] = true;
            node.active = false;
            continue;
        }
        if (!f.present || (f.size[0] == 0 && f.size[1] == 0)) continue;  // an empty placeholder
        const std::string meshPath = "vehicles/" + std::to_string(index) + "/" + f.name + ".lmesh";
        Mesh mesh;
        if (IsDoor(f) && f.kind == "sliding") {
            // The door machine turns the hinge; the leaf below it slides back instead.
            mesh.AddBox(BodyMaterial(index), DoorPanelCentre(f), F(f.size));
            SceneNode& leaf = node.AddChild("Daun");
            json& slide = node.AddComponent("PintuGeser");
            slide["Daun"] = ObjectRef(path + "/Daun");
            slide["geser"] = f.size[2] * 0.95;
            slide["keluar"] = f.position[0] < 0 ? -0.09 : 0.09;
            AttachMesh(leaf, meshPath, mesh);
            model.meshes.push_back({meshPath, std::move(mesh)});
            continue;
        }
        if (IsDoor(f)) {
            mesh.AddBox(BodyMaterial(index), DoorPanelCentre(f), F(f.size));
        } else if (f.kind == "wiper") {
            // Pivot at the blade's foot so the animation swings it across the screen.
            const V3 size = F(f.size);
            mesh.AddBox("Wiper", {0, size[2] / 2, 0}, {size[0], size[2], size[1]});
            node.AddComponent("Animator") = WiperAnimator();
        } else {
            mesh.AddBox(LampMaterial(f.kind), {0, 0, 0}, F(f.size));
            if (f.kind == "strobe") AddStrobe(node);
        }
        AttachMesh(node, meshPath, mesh);
        model.meshes.push_back({meshPath, std::move(mesh)});
    }
    AddDoorAndWiperControls(model.root);
}

}  // namespace lintas::content
