// Decorations are thin panels standing just proud of the body: on the flanks and the tail in
// the band between the wheels' tops and the windows, on the roof along its length; solid
// colours, so they read on any livery.
#include "content/vehicle_templates.h"

#include <algorithm>
#include <array>
#include <string>

namespace lintas::content {

namespace {

using nlohmann::json;

constexpr float kProud = 0.012f;  // off the body's side
constexpr float kThick = 0.01f;

// The band of the flank a decoration may use, bottom and top (y), and its ends (z).
struct Band {
    float lo, hi, back, front, side;
};

Band BandOf(const VehicleSpec& v) {
    const double belt = v.height() - (v.kind == "minibus" ? 0.95 : 1.35);
    const double lo = v.groundClearance + 0.35;
    const double hi = std::max(belt, lo + 0.4);
    const double end = v.length() / 2 - (v.kind == "minibus" ? 0.45 : 0.6);
    return {static_cast<float>(lo), static_cast<float>(hi), static_cast<float>(-end),
            static_cast<float>(end), static_cast<float>(v.width() / 2 + kProud)};
}

// A panel on both flanks between heights y0..y1 (fractions of the band) and z0..z1.
void Panel(Mesh& m, const char* material, const Band& b, float y0, float y1, float z0, float z1) {
    const float ya = b.lo + (b.hi - b.lo) * y0, yb = b.lo + (b.hi - b.lo) * y1;
    for (float x : {-b.side, b.side})
        m.AddBox(material, {x, (ya + yb) / 2, (z0 + z1) / 2}, {kThick, yb - ya, z1 - z0});
}

// 1, the roof: twin stripes nose to tail and a board standing on the roof carrying the title.
Mesh Roof(const VehicleSpec& v, const Band& b) {
    Mesh m;
    const auto top = static_cast<float>(v.height());
    const float half = b.side - kProud;
    for (float x : {-half * 0.55f, half * 0.55f})
        m.AddBox("HiasanMerah", {x, top + 0.004f, 0}, {half * 0.25f, kThick, b.front - b.back});
    m.AddBox("HiasanEmas", {0, top + 0.004f, 0}, {half * 0.12f, kThick, b.front - b.back});
    m.AddBox("HiasanBiru", {0, top + 0.2f, b.front * 0.5f}, {0.06f, 0.36f, (b.front - b.back) * 0.3f});
    return m;
}

// 2, the sides: a sweep rising from low at the nose to high at the tail, in steps.
Mesh Sweep(const Band& b) {
    Mesh m;
    constexpr int kSteps = 10;
    const float step = (b.front - b.back) / kSteps;
    for (int i = 0; i < kSteps; ++i) {
        const float rise = 0.45f * static_cast<float>(i) / (kSteps - 1);
        const float z1 = b.front - step * static_cast<float>(i);
        Panel(m, "HiasanBiru", b, 0.1f + rise, 0.3f + rise, z1 - step - 0.01f, z1);
        Panel(m, "HiasanEmas", b, 0.32f + rise, 0.37f + rise, z1 - step - 0.01f, z1);
    }
    return m;
}

// 3, the rear: two rows of alternating squares, like a chequered flag, across the tail.
Mesh Chequers(const VehicleSpec& v, const Band& b) {
    Mesh m;
    const float width = 2.f * (b.side - kProud) - 0.1f;
    const float side = (b.hi - b.lo) * 0.18f;
    const int count = std::max(4, static_cast<int>(width / side));
    const float cell = width / static_cast<float>(count);
    const auto z = static_cast<float>(-v.length() / 2) - kProud;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < count; ++i) {
            const bool dark = (i + row) % 2 == 0;
            const float x = -width / 2 + cell * (static_cast<float>(i) + 0.5f);
            const float y = b.lo + (b.hi - b.lo) * 0.3f + side * (static_cast<float>(row) + 0.5f);
            m.AddBox(dark ? "HiasanHitam" : "HiasanPutih", {x, y, z}, {cell, side, kThick});
        }
    }
    return m;
}

// Where each decoration's title stands and which way it faces (yaw), so a viewer reads it
// the right way round: on the roof board's kerb side, on the kerb flank, across the tail.
struct Title {
    std::array<double, 3> at;
    double yaw;
};

Title TitleOf(int t, const VehicleSpec& v, const Band& b) {
    if (t == 0) return {{-0.035, v.height() + 0.2, b.front * 0.5}, 90.0};
    if (t == 1) return {{-b.side - 0.005, b.lo + (b.hi - b.lo) * 0.22, b.back * 0.5}, 90.0};  // under the sweep
    return {{0.0, b.lo + (b.hi - b.lo) * 0.82, -v.length() / 2 - kProud - 0.006}, 0.0};
}

float TitleSize(int t, const Band& b) { return t == 0 ? 0.26f : std::min(0.4f, (b.hi - b.lo) * 0.3f); }

// A dark plate behind the title, so it reads on a light livery as on a dark one.
void AddTitlePlate(Mesh& m, const Title& title, float size) {
    const float length = size * 3.8f, height = size * 1.3f;
    const auto [x, y, z] = title.at;
    const bool acrossTail = title.yaw == 0.0;
    const float behind = 0.002f + kThick / 2;  // its face just behind the text
    if (acrossTail)
        m.AddBox("HiasanHitam", {float(x), float(y), float(z) + behind}, {length, height, kThick});
    else
        m.AddBox("HiasanHitam", {float(x) + behind, float(y), float(z)}, {kThick, height, length});
}

}  // namespace

void AddBodyTemplates(const VehicleSpec& vehicle, int index, VehicleModel& model) {
    const Band band = BandOf(vehicle);
    Mesh looks[] = {Roof(vehicle, band), Sweep(band), Chequers(vehicle, band)};
    const char* titleMaterials[] = {"HiasanJudulEmas", "HiasanJudulEmas", "HiasanJudulPutih"};
    SceneNode& decorations = model.root.AddChild("Hiasan");
    json& manager = model.root.AddComponent("TemplateManager");
    for (int t = 0; t < 3; ++t) {
        const std::string name = "Template" + std::to_string(t + 1);
        SceneNode& decoration = decorations.AddChild(name);
        decoration.active = false;
        const std::string path = "vehicles/" + std::to_string(index) + "/" + name + ".lmesh";
        AddTitlePlate(looks[t], TitleOf(t, vehicle, band), TitleSize(t, band));
        AttachMesh(decoration, path, looks[t]);
        model.meshes.push_back({path, looks[t]});
        const Title place = TitleOf(t, vehicle, band);
        SceneNode& title = decoration.AddChild("Judul");
        title.position = place.at;
        title.euler = {0, place.yaw, 0};
        title.AddComponent("TextMesh") = {{"text", ""},
                                          {"size", TitleSize(t, band)},
                                          {"material", MaterialAsset(titleMaterials[t])}};
        manager[name] = ObjectRef("Hiasan/" + name);
        manager["DataJudul" + std::to_string(t + 1)] = {{"ref", "Hiasan/" + name + "/Judul"}, {"component", "TextMesh"}};
    }
}

json BodyTemplateMaterials() {
    auto paint = [](std::array<double, 4> colour) {
        return json{{"shader", "Standard"}, {"colors", {{"_Color", colour}}}, {"floats", {{"_Glossiness", 0.45}}}};
    };
    auto text = [](std::array<double, 4> colour) {
        return json{{"shader", "Unlit"}, {"colors", {{"_Color", colour}}}};
    };
    return {{"HiasanMerah", paint({0.78, 0.1, 0.08, 1})},   {"HiasanEmas", paint({0.95, 0.72, 0.15, 1})},
            {"HiasanBiru", paint({0.1, 0.28, 0.7, 1})},     {"HiasanHitam", paint({0.05, 0.05, 0.06, 1})},
            {"HiasanPutih", paint({0.95, 0.95, 0.93, 1})},  {"HiasanJudulPutih", text({1, 1, 1, 1})},
            {"HiasanJudulEmas", text({1.0, 0.82, 0.2, 1})}};
}

}  // namespace lintas::content
