// The cab's rev counter. The dial and the needle are the HUD gauge's pictures on quads facing
// the driver; the readouts sit in the dial's wells where the HUD gauge has them.
#include "content/cab_gauge.h"

#include <string>

#include "content/gauge_synth.h"

namespace lintas::content {

namespace {

using nlohmann::json;

// A square picture quad of half-size r facing -z, centred on its object, reading upright.
Mesh PictureQuad(const std::string& material, float r) {
    Mesh m;
    m.AddQuadUv(material, {{{r, -r, 0}, {r, r, 0}, {-r, r, 0}, {-r, -r, 0}}},
                {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}});
    return m;
}

// A readout in the dial: at `height` (a fraction of the radius above the centre) and a line
// `size` (a fraction of the radius) tall, just in front of the dial.
void AddReadout(SceneNode& dash, const char* name, const std::string& text, double height,
                double size, const char* material, double r, int layer) {
    SceneNode& label = dash.AddChild(name);
    label.layer = layer;
    label.position = {0, height * r, -0.004};
    label.AddComponent("TextMesh") = {{"text", text}, {"size", size * r}, {"material", MaterialAsset(material)}};
}

}  // namespace

void AddCabGauge(SceneNode& cab, const CabGaugePlace& place, int index, std::vector<NamedMesh>& meshes) {
    const int layer = cab.layer;
    SceneNode& dash = cab.AddChild("Dasbor");
    dash.layer = layer;
    dash.position = {place.centre[0], place.centre[1], place.centre[2]};
    const float r = place.radius;
    const std::string folder = "vehicles/" + std::to_string(index) + "/";
    auto picture = [&](const char* name, const char* material, double towardsDriver) {
        SceneNode& node = dash.AddChild(name);
        node.layer = layer;
        node.position = {0, 0, -towardsDriver};
        const std::string path = folder + "gauge_" + material + ".lmesh";
        Mesh quad = PictureQuad(material, r);
        AttachMesh(node, path, quad);
        meshes.push_back({path, std::move(quad)});
    };
    picture("Dial", "KabinDial", 0.0);
    picture("Jarum", "KabinJarum", 0.002);
    // As the HUD dial: gear in the upper well, speed in the lower, the unit beneath.
    AddReadout(dash, "Gigi", "0", 0.26, 0.3, "KabinTeksGigi", r, layer);
    AddReadout(dash, "Kecepatan", "0", -0.44, 0.36, "KabinTeks", r, layer);
    AddReadout(dash, "Satuan", "km/h", -0.74, 0.2, "KabinTeksRedup", r, layer);
    json& gauge = dash.AddComponent("ComboGauge");
    gauge["GearLabel"] = {{"ref", "Kabin/Dasbor/Gigi"}, {"component", "TextMesh"}};
    gauge["SpeedLabel"] = {{"ref", "Kabin/Dasbor/Kecepatan"}, {"component", "TextMesh"}};
    gauge["needle"] = ObjectRef("Kabin/Dasbor/Jarum");
    gauge["maxValue"] = kGaugeThousands * 1000;
}

json CabGaugeMaterials() {
    auto picture = [](const char* texture) {
        return json{{"shader", "Unlit/Transparent"},
                    {"textures", {{"_MainTex", std::string("textures/") + texture}}},
                    {"colors", {{"_Color", {1.0, 1.0, 1.0, 1.0}}}}};
    };
    // Cut out at a quarter of cover, not half: the readouts are only a few pixels tall from
    // the driver's seat, where the smaller mip levels thin the strokes and a digit cut at half
    // loses them and reads as a stray mark.
    auto text = [](std::array<double, 4> colour) {
        return json{{"shader", "Unlit"}, {"colors", {{"_Color", colour}}}, {"floats", {{"_Cutoff", 0.25}}}};
    };
    return {{"KabinDial", picture("gauge_dial.png")}, {"KabinJarum", picture("gauge_needle.png")},
            {"KabinTeks", text({1.0, 1.0, 1.0, 1.0})}, {"KabinTeksGigi", text({1.0, 0.8, 0.2, 1.0})},
            {"KabinTeksRedup", text({0.75, 0.78, 0.8, 1.0})}};
}

}  // namespace lintas::content
