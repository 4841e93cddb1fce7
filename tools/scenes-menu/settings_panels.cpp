// Settings additions in the layout description's own terms; see settings_panels.h. Rects are
// [x, y, w, h] from the bottom left of the 1280 x 720 frame.
#include "settings_panels.h"

#include <string>
#include <vector>

#include "content/layout_parts.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;
using content::layout::CentredRect;
using content::layout::Component;
using content::layout::Ref;
using content::layout::StretchedRect;

// WithSettingsPanels finds this panel by its bare name, "CanvasSettings", so a rename has to be
// made in both places.
constexpr const char* kSettings = "Canvas/CanvasSettings";
constexpr const char* kPageName = "CanvasSuaraLayar";
const std::string kPage = std::string("Canvas/") + kPageName;

const json kWhite = {0.97, 0.97, 0.97, 1.0};
const json kQuiet = {0.35, 0.37, 0.42, 0.95};

json Rect(double x, double y, double w, double h) {
    return json::array({x, y, w, h});
}

// A page operation, with the menu's click.
json PageCalls(const std::string& method) {
    // The second call names no target, so it goes to the menu controller, the layout's default.
    // The first must name the page and its component because the controller does not have these
    // operations.
    return json::array({{{"target", kPage}, {"component", "SoundScreenPage"}, {"method", method}},
                        {{"method", "PlayAudio"}}});
}

json Text(const std::string& name, const std::string& value, json rect, int size = 28,
          bool left = true) {
    json text = {{"text", name}, {"value", value}, {"rect", std::move(rect)}, {"size", size}};
    // Without the flag no alignment is written and the layout's default applies.
    if (left) text["align"] = "left";
    return text;
}

json Button(const std::string& name, const std::string& label, json rect, json calls,
            const json& color = nullptr) {
    json button = {{"button", name}, {"label", label}, {"rect", std::move(rect)},
                   {"calls", std::move(calls)}};
    // A null colour leaves the key out, so the layout's own button colour is used.
    if (!color.is_null()) button["color"] = color;
    return button;
}

// A 0..1 slider: its dark track, a green fill up to the value and a light knob on it.
json VolumeSlider(const std::string& parent, const std::string& name, double x, double y,
                  double w, double h) {
    // References are full paths from the canvas down, so parent must be the path of the object
    // that will really hold the slider. For the music row the fill becomes
    // "Canvas/CanvasSuaraLayar/BarisVolumeMusik/VolumeMusik/Isi".
    const std::string path = parent + "/" + name;
    // Anchored to the whole track, which is the pose for the starting value 1.0. It takes no taps,
    // and neither does the knob, so they reach the track that carries the Slider.
    json fill = {{"name", "Isi"},
                 {"components",
                  {Component("RectTransform", {{"anchorMin", {0, 0}},
                                               {"anchorMax", {1, 1}},
                                               {"pivot", {0, 0.5}},
                                               {"anchoredPosition", {0, 0}},
                                               {"sizeDelta", {0, 0}}}),
                   Component("Image", {{"color", {0.3, 0.75, 0.45, 1.0}},
                                       {"raycastTarget", false}})}}};
    // Anchored to the right end, again matching the value 1.0. For a track 24 high the knob is 40
    // high and sticks out 8 above and below.
    json knob = {{"name", "Tombol"},
                 {"components",
                  {Component("RectTransform", {{"anchorMin", {1, 0.5}},
                                               {"anchorMax", {1, 0.5}},
                                               {"pivot", {0.5, 0.5}},
                                               {"anchoredPosition", {0, 0}},
                                               {"sizeDelta", {18, h + 16}}}),
                   Component("Image", {{"color", kWhite}, {"raycastTarget", false}})}}};
    // A ready object bypasses the layout's own "rect" entry, so it brings its own RectTransform.
    // The knob follows the fill among the children so that it is drawn over it.
    return {{"object",
             {{"name", name},
              {"components",
               {CentredRect(x, y, w, h), Component("Image", {{"color", {0.2, 0.22, 0.26, 0.95}}}),
                Component("Slider", {{"fillRect", Ref(path + "/Isi", "RectTransform")},
                                     {"handleRect", Ref(path + "/Tombol", "RectTransform")},
                                     {"value", 1.0}})}},
              {"children", json::array({fill, knob})}}}};
}

// Lights the stored choice of the buttons named in `buttons` under `panel`.
json ChoiceRow(const std::string& name, const std::string& panel, const std::string& key,
               bool integer, const std::vector<std::pair<std::string, std::string>>& buttons,
               const std::string& whenAbsent) {
    // Two parallel lists: the value at an index belongs to the button at the same index, so both
    // must grow together. The values are strings even when the stored key is an integer; the
    // "integer" flag carries that difference.
    json values = json::array(), refs = json::array();
    for (const auto& [button, value] : buttons) {
        values.push_back(value);
        // The buttons must be direct children of the panel and have an Image, since that is what
        // the reference points to, for example "Canvas/CanvasSettings/SetirTilt".
        refs.push_back(Ref(panel + "/" + button, "Image"));
    }
    return {{"object",
             {{"name", name},
              {"components",
               {StretchedRect(), Component("ChoiceRow", {{"key", key},
                                                         {"integer", integer},
                                                         {"values", values},
                                                         {"buttons", refs},
                                                         {"whenAbsent", whenAbsent}})}}}}};
}

// Only adds the rows that light the choices. The choice buttons themselves are not made here: they
// must already be in the given settings panel under exactly these names.
void AddSettingsChoices(json& items) {
    // What the driving scene uses when a key is absent: the on-screen wheel, preset 2,
    // medium traffic, day.
    items.push_back(ChoiceRow("PilihanKemudi", kSettings, "Setir", false,
                              {{"SetirTombol", "Tombol"}, {"SetirTilt", "Tilt"}, {"SetirKiri", "Kiri"}},
                              "Kiri"));
    items.push_back(ChoiceRow("PilihanGrafis", kSettings, "Graphic", false,
                              {{"GraphicLow", "Low"}, {"GraphicMedium", "Medium"}, {"GraphicHigh", "High"}},
                              "Medium"));
    items.push_back(ChoiceRow("PilihanLalulintas", kSettings, "Traffic", false,
                              {{"TrafficLow", "Low"}, {"TrafficMedium", "Medium"}, {"TrafficHigh", "High"}},
                              "Medium"));
    // Stored as an integer, unlike the three rows above, so the values are digits.
    items.push_back(ChoiceRow("PilihanSiangMalam", kSettings, "daynight", true,
                              {{"Siang", "0"}, {"Malam", "1"}}, "0"));
    items.push_back(Button("SuaraLayar", "Suara & Layar", Rect(780, 40, 240, 64),
                           PageCalls("Buka")));
}

json VolumeRow(const std::string& label, const std::string& slider, const std::string& value,
               double y) {
    // The group's name is part of the path to everything in the row. SoundScreenPanel builds the
    // same "Baris" names for its references, so the prefix must change in both. The group fills
    // its parent, so the rects inside still count from the corner of the page.
    const std::string row = "Baris" + slider;
    // The track is centred on the row: 20 below, 24 of track and 20 above make the row's 64. It
    // ends at x 980, leaving 30 before the value text. "100%" agrees with the slider's starting
    // value of 1.0.
    return {{"group", row},
            {"items",
             {Text("Label", label, Rect(120, y, 280, 64)),
              VolumeSlider(kPage + "/" + row, slider, 420, y + 20, 560, 24),
              Text(value, "100%", Rect(1010, y, 150, 64), 28, false)}}};
}

json SoundScreenPanel() {
    // The full-size image comes first, so it lies behind the rest, and it blocks taps from
    // reaching the panels underneath. The choice rows name buttons made in this same list, so
    // renaming a button means changing its row too. The resolution text starts empty and is handed
    // to the page component through "resolutionText".
    json items = json::array(
        {{{"image", "Latar"}, {"stretch", true}, {"color", {0.06, 0.1, 0.18, 1.0}}, {"blocks", true}},
         {{"text", "Judul"}, {"value", "Suara & Layar"}, {"rect", Rect(340, 600, 600, 70)},
          {"size", 44}, {"bold", true}},
         VolumeRow("Volume utama", "VolumeUtama", "NilaiUtama", 530),
         VolumeRow("Musik", "VolumeMusik", "NilaiMusik", 460),
         VolumeRow("Efek suara", "VolumeEfek", "NilaiEfek", 390),
         Text("LabelTampilan", "Tampilan", Rect(120, 300, 280, 64)),
         Button("Jendela", "Jendela", Rect(420, 300, 210, 64), PageCalls("Windowed")),
         Button("LayarPenuh", "Layar penuh", Rect(650, 300, 210, 64), PageCalls("FullScreen")),
         Text("LabelResolusi", "Resolusi", Rect(120, 220, 280, 64)),
         Button("ResolusiSebelum", "←", Rect(420, 220, 80, 64), PageCalls("PrevResolution")),
         Text("Resolusi", "", Rect(510, 220, 260, 64), 28, false),
         Button("ResolusiBerikut", "→", Rect(780, 220, 80, 64), PageCalls("NextResolution")),
         Text("LabelVSync", "VSync", Rect(120, 140, 280, 64)),
         Button("VSyncNyala", "Nyala", Rect(420, 140, 210, 64), PageCalls("VSyncOn")),
         Button("VSyncMati", "Mati", Rect(650, 140, 210, 64), PageCalls("VSyncOff")),
         ChoiceRow("PilihanTampilan", kPage, "FullScreen", true,
                   {{"Jendela", "0"}, {"LayarPenuh", "1"}}, "0"),
         ChoiceRow("PilihanVSync", kPage, "VSync", true, {{"VSyncNyala", "1"}, {"VSyncMati", "0"}},
                   "1"),
         Button("Kembali", "Kembali", Rect(40, 40, 200, 64), PageCalls("Tutup"), kQuiet)});
    // Follows VolumeRow's naming: "VolumeMusik" becomes
    // "Canvas/CanvasSuaraLayar/BarisVolumeMusik/VolumeMusik".
    const auto slider = [](const std::string& name) {
        return Ref(kPage + "/Baris" + name + "/" + name, "Slider");
    };
    // Takes a path below the page rather than a name, because the volume texts sit inside their
    // row's group while the resolution text is directly on the page.
    const auto text = [](const std::string& path) { return Ref(kPage + "/" + path, "Text"); };
    return {{"name", kPageName},
            {"components",
             {Component("SoundScreenPage",
                        {{"settingsPanel", Ref(kSettings)},
                         {"masterSlider", slider("VolumeUtama")},
                         {"musicSlider", slider("VolumeMusik")},
                         {"effectsSlider", slider("VolumeEfek")},
                         {"masterValue", text("BarisVolumeUtama/NilaiUtama")},
                         {"musicValue", text("BarisVolumeMusik/NilaiMusik")},
                         {"effectsValue", text("BarisVolumeEfek/NilaiEfek")},
                         {"resolutionText", text("Resolusi")}})}},
            {"items", items}};
}

}  // namespace

// Works on a copy, so the caller's description is untouched. Run it once per description: a second
// pass would add the choice rows and the page again.
json WithSettingsPanels(const json& given) {
    json description = given;
    if (!description.contains("panels") || !description["panels"].is_array()) return description;
    json& panels = description["panels"];
    bool found = false;
    for (json& panel : panels)
        if (panel.is_object() && panel.value("name", "") == "CanvasSettings") {
            // A panel without items gets an empty list first, so the additions always have
            // somewhere to go.
            if (!panel.contains("items")) panel["items"] = json::array();
            AddSettingsChoices(panel["items"]);
            found = true;
        }
    // The page is opened from the settings panel and refers back to it, so it is not added without
    // one. Nothing in the copy has been changed at this point.
    if (!found) return description;
    // Drawn before the loading overlay, which stays on top of everything.
    auto at = panels.end();
    // Without a loading panel the position stays at the end and the page is appended. If there are
    // several, the last one counts.
    for (auto it = panels.begin(); it != panels.end(); ++it)
        if (it->is_object() && it->value("name", "") == "CanvasLoading") at = it;
    // Goes in just before the overlay: settings, loading becomes settings, sound page, loading.
    // Inserting can move the array's elements, so references and iterators into the panels must
    // not be used after this.
    panels.insert(at, SoundScreenPanel());
    return description;
}

}  // namespace lintas::menugen
