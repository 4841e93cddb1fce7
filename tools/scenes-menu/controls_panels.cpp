// Controls pages in the layout description's own terms; see controls_panels.h. Rects are
// [x, y, w, h] from the bottom left of the 1280 x 720 frame.
#include "controls_panels.h"

#include <string>

#include "platform/input/input_state.h"
#include "profile/control_actions.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;

constexpr const char* kControlsPanel = "CanvasKontrol";
constexpr const char* kWheelPanel = "CanvasRoda";
constexpr int kRowsPerColumn = 12;

const json kQuiet = {0.35, 0.37, 0.42, 0.95};
const json kHeader = {0.75, 0.78, 0.82, 1.0};
const json kHintColor = {1.0, 0.86, 0.3, 1.0};

json Rect(double x, double y, double w, double h) {
    return json::array({x, y, w, h});
}

json Call(const std::string& panel, const std::string& component, const std::string& method,
          json arg = nullptr) {
    json call = {{"target", "Canvas/" + panel}, {"component", component}, {"method", method}};
    if (!arg.is_null()) call["arg"] = std::move(arg);
    return call;
}

json Text(const std::string& name, const std::string& value, json rect, int size,
          const json& color = json{0.97, 0.97, 0.97, 1.0}, bool left = false, bool bold = false) {
    json text = {{"text", name}, {"value", value}, {"rect", std::move(rect)},
                 {"size", size}, {"color", color}, {"bold", bold}};
    if (left) text["align"] = "left";
    return text;
}

json Button(const std::string& name, const std::string& label, json rect, json call, int size = 22,
            const json& color = nullptr) {
    json button = {{"button", name},
                   {"label", label},
                   {"rect", std::move(rect)},
                   {"size", size},
                   {"calls", json::array({std::move(call)})}};
    if (!color.is_null()) button["color"] = color;
    return button;
}

// A bar over its dark track, filled from the left by `fill`.
json Bar(const std::string& name, json rect, const json& color) {
    return {{"group", name},
            {"items",
             {{{"image", "Latar"}, {"rect", rect}, {"color", {0.12, 0.13, 0.16, 0.95}}},
              {{"image", "Isi"}, {"rect", rect}, {"color", color}, {"fill", 0.5}}}}};
}

json ActionRow(const controls::Action& action, int index) {
    const int column = index / kRowsPerColumn, row = index % kRowsPerColumn;
    const double x = 20 + column * 630, y = 560 - row * 40;
    json items = json::array({Text("Nama", std::string(action.label), Rect(x, y, 150, 36), 17,
                                   json{0.97, 0.97, 0.97, 1.0}, true)});
    for (int slot = 0; slot < controls::kSlotCount; ++slot)
        items.push_back(Button(
            "Slot" + std::to_string(slot), "-", Rect(x + 155 + slot * 155, y, 150, 36),
            Call(kControlsPanel, "ControlsPage", "Pilih", index * controls::kSlotCount + slot),
            14));
    return {{"group", std::string(action.id)}, {"items", items}};
}

json ControlsPanel() {
    json items = json::array({Text("Judul", "Kontrol", Rect(340, 640, 600, 64), 40,
                                   json{0.97, 0.97, 0.97, 1.0}, false, true)});
    for (int column = 0; column < 2; ++column) {
        const double x = 20 + column * 630;
        items.push_back(Text("Aksi" + std::to_string(column), "Aksi", Rect(x, 600, 150, 30), 17,
                             kHeader, true));
        const char* heads[] = {"Utama", "Kedua", "Pad / roda"};
        for (int slot = 0; slot < controls::kSlotCount; ++slot)
            items.push_back(Text("Kolom" + std::to_string(column) + std::to_string(slot),
                                 heads[slot], Rect(x + 155 + slot * 155, 600, 150, 30), 17,
                                 kHeader));
    }
    json rows = json::array();
    int index = 0;
    for (const controls::Action& action : controls::Actions())
        rows.push_back(ActionRow(action, index++));
    items.push_back({{"group", "Daftar"}, {"items", rows}});
    items.push_back(Text("Petunjuk", "", Rect(40, 84, 1200, 30), 17, kHintColor));
    items.push_back(Button("Kembali", "Kembali", Rect(40, 20, 200, 56),
                           Call(kControlsPanel, "ControlsPage", "Tutup"), 22, kQuiet));
    items.push_back(Button("Bawaan", "Kembalikan bawaan", Rect(500, 20, 280, 56),
                           Call(kControlsPanel, "ControlsPage", "Bawaan")));
    items.push_back(Button("Roda", "Setel roda", Rect(1040, 20, 200, 56),
                           Call(kControlsPanel, "ControlsPage", "BukaRoda")));
    return {{"name", kControlsPanel},
            {"components",
             {{{"class", "ControlsPage"},
               {"fields",
                {{"settingsPanel", {{"ref", "Canvas/CanvasSettings"}}},
                 {"wheelPanel", {{"ref", std::string("Canvas/") + kWheelPanel}}},
                 {"hint",
                  {{"ref", std::string("Canvas/") + kControlsPanel + "/Petunjuk"},
                   {"component", "Text"}}}}}}}},
            {"items", items}};
}

json RoleRow(const char* name, int role) {
    const double y = 520 - role * 110;
    return {
        {"group", name},
        {"items",
         {Text("Nama", name, Rect(660, y, 120, 44), 24, json{0.97, 0.97, 0.97, 1.0}, true, true),
          Button("Sumbu", "Pilih sumbu", Rect(790, y, 250, 44),
                 Call(kWheelPanel, "WheelPage", "PilihSumbu", role), 18),
          Button("Balik", "Balik: tidak", Rect(1050, y, 190, 44),
                 Call(kWheelPanel, "WheelPage", "Balik", role), 18),
          Button("Kurang", "-", Rect(790, y - 50, 44, 40),
                 Call(kWheelPanel, "WheelPage", "ZonaKurang", role), 24),
          Text("Zona", "Zona mati 0%", Rect(838, y - 50, 160, 40), 17),
          Button("Tambah", "+", Rect(1000, y - 50, 44, 40),
                 Call(kWheelPanel, "WheelPage", "ZonaTambah", role), 24),
          Bar("Hasil", Rect(1050, y - 46, 190, 32), json{0.95, 0.6, 0.2, 1.0})}}};
}

json WheelPanel() {
    json axes = json::array();
    for (int axis = 0; axis < kMaxJoystickAxes; ++axis) {
        const double y = 530 - axis * 56;
        json bar =
            Bar("Sumbu" + std::to_string(axis), Rect(40, y, 380, 34), json{0.3, 0.75, 0.45, 1.0});
        bar["items"].push_back(Text("Nilai", "", Rect(430, y, 180, 34), 17, kHeader, true));
        axes.push_back(std::move(bar));
    }
    json roles = json::array();
    const char* names[] = {"Setir", "Gas", "Rem", "Kopling"};
    for (int role = 0; role < 4; ++role) roles.push_back(RoleRow(names[role], role));
    const std::string self = std::string("Canvas/") + kWheelPanel;
    return {{"name", kWheelPanel},
            {"components",
             {{{"class", "WheelPage"},
               {"fields",
                {{"controlsPanel", {{"ref", std::string("Canvas/") + kControlsPanel}}},
                 {"deviceName", {{"ref", self + "/Perangkat"}, {"component", "Text"}}},
                 {"hint", {{"ref", self + "/Petunjuk"}, {"component", "Text"}}}}}}}},
            {"items",
             {Text("Judul", "Setel Roda Kemudi", Rect(340, 640, 600, 64), 40,
                   json{0.97, 0.97, 0.97, 1.0}, false, true),
              Text("Perangkat", "", Rect(40, 590, 1200, 36), 22, kHeader),
              {{"group", "Sumbu"}, {"items", axes}},
              {{"group", "Peran"}, {"items", roles}},
              Text("Petunjuk", "", Rect(40, 84, 1200, 30), 17, kHintColor),
              Button("Kembali", "Kembali", Rect(40, 20, 200, 56),
                     Call(kWheelPanel, "WheelPage", "Tutup"), 22, kQuiet)}}};
}

}  // namespace

json WithControlsPanels(const json& given) {
    json description = given;
    for (json& panel : description.at("panels"))
        if (panel.value("name", "") == "CanvasSettings")
            panel["items"].push_back(Button("Kontrol", "Kontrol", Rect(1040, 40, 200, 64),
                                            Call(kControlsPanel, "ControlsPage", "Buka"), 24));
    // Drawn before the loading overlay, which stays on top of everything.
    json& panels = description["panels"];
    auto at = panels.end();
    for (auto it = panels.begin(); it != panels.end(); ++it)
        if (it->value("name", "") == "CanvasLoading") at = it;
    at = panels.insert(at, WheelPanel());
    panels.insert(at, ControlsPanel());
    return description;
}

}  // namespace lintas::menugen
