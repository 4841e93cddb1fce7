// Media panels as scene objects; see media_panels.h. Rects are [x, y, w, h] from the bottom
// left of the 1280 x 720 reference frame, as in the layout description.
#include "media_panels.h"

#include <string>

#include "content/layout_parts.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;
using namespace content::layout;

constexpr int kBrowserRows = 8;
constexpr int kSpectrumBars = 32;
constexpr int kMusicGroup = 1;  // AudioGroup::Music: the players answer to the music volume

const json kWhite = {0.97, 0.97, 0.97, 1.0};
const json kDim = {0.75, 0.78, 0.82, 1.0};
const json kWarn = {1.0, 0.86, 0.3, 1.0};
const json kButton = {0.13, 0.42, 0.72, 0.95};
const json kQuiet = {0.25, 0.28, 0.33, 0.95};

json Label(const std::string& name, const std::string& text, json rect, int size,
           const json& color = kWhite, bool left = false, bool bold = false) {
    return {{"name", name},
            {"components",
             {std::move(rect),
              Component("Text", {{"text", text},
                                 {"fontSize", size},
                                 {"fontStyle", bold ? 1 : 0},
                                 {"alignment", left ? kMiddleLeft : kMiddleCenter},
                                 {"color", color},
                                 {"raycastTarget", false}})}}};
}

// A button calling one operation of `component` on the object at `target`.
json Button(const std::string& name, const std::string& label, json rect,
            const std::string& path, const std::string& target, const std::string& component,
            const std::string& method, json arg = nullptr, const json& color = kButton,
            int size = 22, bool leftLabel = false) {
    json call = {{"target", Ref(target)}, {"component", component}, {"method", method}};
    if (!arg.is_null()) call["arg"] = std::move(arg);
    json text = Label("Label", label, StretchedRect(), size, kWhite, leftLabel);
    if (leftLabel) text["components"][0]["fields"]["sizeDelta"] = {-16, 0};
    return {{"name", name},
            {"components",
             {std::move(rect), Component("Image", {{"color", color}}),
              Component("Button", {{"targetGraphic", Ref(path, "Image")},
                                   {"onClick", json::array({call})}}),
              Component("ButtonClick")}},
            {"children", json::array({text})}};
}

json Item(json object) {
    return {{"object", std::move(object)}};
}

// A horizontal 0..1 slider with its fill, set to `value`.
json VolumeSlider(const std::string& path, json rect, double value) {
    json fill = {{"name", "Fill"},
                 {"components",
                  {Component("RectTransform", {{"anchorMin", {0, 0}},
                                               {"anchorMax", {value, 1}},
                                               {"pivot", {0, 0.5}},
                                               {"anchoredPosition", {0, 0}},
                                               {"sizeDelta", {0, 0}}}),
                   Component("Image", {{"color", {0.3, 0.75, 0.45, 1.0}},
                                       {"raycastTarget", false}})}}};
    return {{"name", "Volume"},
            {"components",
             {std::move(rect), Component("Image", {{"color", {0.2, 0.22, 0.26, 0.95}}}),
              Component("Slider", {{"fillRect", Ref(path + "/Fill", "RectTransform")},
                                   {"value", value}})}},
            {"children", json::array({fill})}};
}

// Bars standing on the bottom edge of `rect`, driven by the analyser at `analyzer`.
json SpectrumDisplay(const std::string& analyzer, double x, double y, double w, double h) {
    json bars = json::array();
    const double step = w / kSpectrumBars;
    for (int i = 0; i < kSpectrumBars; ++i) {
        // Low pitches green, high ones towards orange.
        const double t = double(i) / (kSpectrumBars - 1);
        bars.push_back(
            {{"name", "Bar" + std::to_string(i)},
             {"components",
              {Component("RectTransform", {{"anchorMin", {0.5, 0}},
                                           {"anchorMax", {0.5, 0}},
                                           {"pivot", {0.5, 0}},
                                           {"anchoredPosition", {-w / 2 + step * (i + 0.5), 0}},
                                           {"sizeDelta", {step * 0.7, 4}}}),
               Component("Image", {{"color", {0.25 + 0.7 * t, 0.85 - 0.35 * t, 0.35, 0.95}},
                                   {"raycastTarget", false}})}}});
    }
    return {{"name", "Spectrum"},
            {"active", false},
            {"components",
             {CentredRect(x, y, w, h),
              Component("SpectrumBars", {{"analyzer", Ref(analyzer, "SpectrumAnalyzer")},
                                         {"maxHeight", h}})}},
            {"children", bars}};
}

// The folder browser in the right-hand column of a player panel.
void AddBrowser(json& items, const std::string& panel, const std::string& browserClass,
                const std::string& player, const std::string& dirText) {
    const std::string path = "Canvas/" + panel + "/Browser";
    json rows = json::array();
    for (int i = 0; i < kBrowserRows; ++i) {
        const std::string row = "Row" + std::to_string(i);
        rows.push_back(Button(row, "", CentredRect(800, 490 - 42 * i, 440, 38), path + "/Rows/" + row,
                              path, "FolderBrowser", "PressRow", i, kQuiet, 18, true));
    }
    auto call = [&](const std::string& name, const std::string& label, json rect,
                    const std::string& method, json arg = nullptr) {
        return Button(name, label, std::move(rect), path + "/" + name, path, "FolderBrowser",
                      method, std::move(arg), kQuiet, 18);
    };
    json children = json::array(
        {Label("Folder", "", CentredRect(800, 536, 440, 26), 14, kDim, true),
         {{"name", "Rows"}, {"components", {StretchedRect()}}, {"children", rows}},
         Label("Page", "", CentredRect(800, 160, 440, 26), 16, kDim),
         call("Naik", "Naik", CentredRect(800, 112, 80, 40), "Up"),
         call("Sebelum", "<", CentredRect(888, 112, 50, 40), "PreviousPage"),
         call("Sesudah", ">", CentredRect(946, 112, 50, 40), "NextPage"),
         call("Filter", "Filter", CentredRect(1004, 112, 90, 40), "NextFilter"),
         call("Pilih", "Pilih Folder", CentredRect(1102, 112, 138, 40), "ChooseFolder"),
         call("Musik", "Musik", CentredRect(800, 64, 140, 40), "QuickLink", 0),
         call("Film", "Video", CentredRect(950, 64, 140, 40), "QuickLink", 1),
         call("Gambar", "Gambar", CentredRect(1100, 64, 140, 40), "QuickLink", 2)});
    // The player's own folder comes first among the quick links.
    if (browserClass == "BrowserVideo") {
        children[9]["children"][0]["components"][1]["fields"]["text"] = "Musik";
        children[8]["children"][0]["components"][1]["fields"]["text"] = "Video";
    }
    items.push_back(Item(
        {{"name", "Browser"},
         {"components",
          {StretchedRect(),
           Component("FolderBrowser", {{"folderText", Ref(path + "/Folder", "Text")},
                                       {"pageText", Ref(path + "/Page", "Text")},
                                       {"rows", Ref(path + "/Rows")},
                                       {"target", Ref(dirText, "Text")},
                                       {"receiver", Ref(player)}}),
           Component(browserClass)}},
         {"children", children}}));
}

void FillMusicPanel(json& panel, json& roots) {
    const std::string p = "Canvas/CanvasMP3";
    json& items = panel["items"];
    items.push_back(Item(Label("FileName", "Pilih lagu dari folder", CentredRect(40, 520, 720, 50), 32,
                               kWhite, false, true)));
    items.push_back(Item(Label("FilePath", "", CentredRect(40, 488, 720, 24), 14, kDim)));
    items.push_back(Item(Label("Status", "", CentredRect(40, 458, 720, 26), 18, kWarn)));
    items.push_back(Item(Label("FileDir", "", CentredRect(800, 566, 440, 26), 14, kWhite, true)));
    items.push_back(Item(SpectrumDisplay("MP3Player", 60, 250, 680, 190)));
    const char* const buttons[][3] = {{"Sebelumnya", "|<<", "PreSong"},
                                      {"Putar", "Putar", "Play"},
                                      {"Jeda", "Jeda", "Pause"},
                                      {"Berhenti", "Stop", "Stop"},
                                      {"Berikutnya", ">>|", "NextSong"}};
    for (int i = 0; i < 5; ++i)
        items.push_back(Item(Button(buttons[i][0], buttons[i][1],
                                    CentredRect(100 + 124 * i, 170, 112, 64), p + "/" + buttons[i][0],
                                    "MP3Player", "MP3Manager", buttons[i][2])));
    items.push_back(Item(Label("VolumeLabel", "Volume", CentredRect(100, 108, 130, 36), 20)));
    items.push_back(Item(VolumeSlider(p + "/Volume", CentredRect(240, 116, 460, 22), 0.8)));
    AddBrowser(items, "CanvasMP3", "BrowserMP3", "MP3Player", p + "/FileDir");
    // The player lives outside the panel, so music plays on while other panels are shown.
    roots.push_back(
        {{"name", "MP3Player"},
         {"components",
          {Component("AudioSource", {{"playOnAwake", false}, {"group", kMusicGroup}}),
           Component("SpectrumAnalyzer", {{"source", Ref("MP3Player", "AudioSource")},
                                          {"bands", kSpectrumBars}}),
           Component("MP3Manager", {{"audioSource", Ref("MP3Player", "AudioSource")},
                                    {"volumeSlider", Ref(p + "/Volume", "Slider")},
                                    {"FileName", Ref(p + "/FileName", "Text")},
                                    {"FilePath", Ref(p + "/FilePath", "Text")},
                                    {"FileDir", Ref(p + "/FileDir", "Text")},
                                    {"simpleSpectrum", Ref(p + "/Spectrum")},
                                    {"status", Ref(p + "/Status", "Text")},
                                    {"spectrum", Ref("MP3Player", "SpectrumAnalyzer")}})}}});
}

void FillVideoPanel(json& panel) {
    const std::string p = "Canvas/CanvasVideo";
    const std::string player = p + "/Player";
    json& items = panel["items"];
    items.push_back(Item({{"name", "Layar"},
                          {"components",
                           {CentredRect(40, 196, 720, 400),
                            Component("Image", {{"color", {0.02, 0.02, 0.03, 1.0}},
                                                {"raycastTarget", false}})}}}));
    items.push_back(Item({{"name", "VideoScreen"},
                          {"components",
                           {CentredRect(40, 196, 720, 400),
                            Component("RawImage", {{"raycastTarget", false}})}}}));
    items.push_back(Item(Label("FileName", "Pilih video dari folder", CentredRect(40, 156, 720, 34), 22,
                               kWhite, false, true)));
    items.push_back(Item(Label("Status", "", CentredRect(40, 128, 720, 24), 16, kWarn)));
    items.push_back(Item(Label("FilePath", "", CentredRect(40, 104, 420, 22), 12, kDim, true)));
    items.push_back(Item(Label("VolumeLabel", "Vol", CentredRect(470, 104, 50, 22), 16)));
    items.push_back(Item(VolumeSlider(p + "/Volume", CentredRect(524, 104, 236, 22), 0.8)));
    items.push_back(Item(Label("FileDir", "", CentredRect(800, 566, 440, 26), 14, kWhite, true)));
    items.push_back(Item(SpectrumDisplay(player, 40, 196, 720, 60)));
    const char* const buttons[][3] = {{"Sebelumnya", "|<<", "PreSong"},
                                      {"Putar", "Putar", "PlayVideo"},
                                      {"Jeda", "Jeda/Lanjut", "PlayPause"},
                                      {"Berhenti", "Stop", "StopVideo"},
                                      {"Berikutnya", ">>|", "NextSong"}};
    const double widths[] = {80, 110, 140, 90, 80};
    double x = 260;
    for (int i = 0; i < 5; ++i) {
        items.push_back(Item(Button(buttons[i][0], buttons[i][1], CentredRect(x, 40, widths[i], 56),
                                    p + "/" + buttons[i][0], player, "VideoManager",
                                    buttons[i][2], nullptr, kButton, 20)));
        x += widths[i] + 8;
    }
    AddBrowser(items, "CanvasVideo", "BrowserVideo", player, p + "/FileDir");
    items.push_back(Item(
        {{"name", "Player"},
         {"components",
          {StretchedRect(), Component("AudioSource", {{"playOnAwake", false}, {"group", kMusicGroup}}),
           Component("SpectrumAnalyzer", {{"source", Ref(player, "AudioSource")},
                                          {"bands", kSpectrumBars}}),
           Component("VideoPlayer", {{"targetImage", Ref(p + "/VideoScreen", "RawImage")},
                                     {"spectrum", Ref(player, "SpectrumAnalyzer")}}),
           Component("VideoManager", {{"audioSource", Ref(player, "AudioSource")},
                                      {"FileName", Ref(p + "/FileName", "Text")},
                                      {"FilePath", Ref(p + "/FilePath", "Text")},
                                      {"FileDir", Ref(p + "/FileDir", "Text")},
                                      {"volumeSlider", Ref(p + "/Volume", "Slider")},
                                      {"VideoScreen", Ref(p + "/VideoScreen")},
                                      {"simpleSpectrum", Ref(p + "/Spectrum")},
                                      {"status", Ref(p + "/Status", "Text")}})}}}));
}

json Image(const std::string& name, json rect, const json& color, bool blocks = false) {
    return {{"name", name},
            {"components",
             {std::move(rect), Component("Image", {{"color", color}, {"raycastTarget", blocks}})}}};
}

// The album viewer on the left, the grid of the player's pictures on the right, the two
// screenshot buttons below the grid.
void FillGalleryPanel(json& panel) {
    const std::string p = "Canvas/CanvasGallery";
    const std::string viewer = p + "/Viewer";
    const std::string camera = p + "/Kamera";
    json& items = panel["items"];
    panel["components"].push_back(Component("CanvasGroup"));  // the controls the shot hides
    items.push_back(Item(Image("Bingkai", CentredRect(40, 200, 600, 310), {0.05, 0.06, 0.08, 0.95})));
    items.push_back(Item(Image("Foto", CentredRect(71, 204, 537, 302), {1, 1, 1, 0})));  // 16:9
    items.push_back(Item(Label("Folder", "", CentredRect(40, 516, 600, 24), 14, kDim, true)));
    items.push_back(Item(Label("Berkas", "Belum ada foto album", CentredRect(40, 172, 600, 24), 14,
                               kDim, true)));
    const char* const viewerButtons[][3] = {{"Sebelum", "<", "PreviousPicture"},
                                            {"Sesudah", ">", "NextPicture"},
                                            {"Bagikan", "Bagikan", "TombolShare"},
                                            {"WhatsApp", "WhatsApp", "TombolShareWA"},
                                            {"Instagram", "Instagram", "TombolShareIG"}};
    const double x[] = {40, 110, 180, 330, 490}, w[] = {60, 60, 140, 150, 150};
    for (int i = 0; i < 5; ++i)
        items.push_back(Item(Button(viewerButtons[i][0], viewerButtons[i][1],
                                    CentredRect(x[i], 120, w[i], 44), p + "/" + viewerButtons[i][0],
                                    viewer, "ScreenshotPreview", viewerButtons[i][2], nullptr,
                                    kQuiet, 20)));
    items.push_back(Item(
        {{"name", "Viewer"},
         {"components",
          {StretchedRect(),
           Component("ScreenshotPreview", {{"canvas", Ref(p + "/Foto")},
                                           {"dataPath", Ref(p + "/Folder", "Text")},
                                           {"urlFile", Ref(p + "/Berkas", "Text")}})}}}));

    items.push_back(Item(Label("Jumlah", "", CentredRect(680, 560, 560, 28), 18, kWhite, true)));
    json content = {{"name", "Isi"},
                    {"components",
                     {Component("RectTransform", {{"anchorMin", {0, 1}},
                                                  {"anchorMax", {1, 1}},
                                                  {"pivot", {0, 1}},
                                                  {"anchoredPosition", {0, 0}},
                                                  {"sizeDelta", {0, 0}}}),
                      Component("GridLayoutGroup", {{"cellSize", {128, 128}},
                                                    {"spacing", {8, 8}},
                                                    {"padding", {8, 8, 8, 8}},
                                                    {"columns", 4}})}}};
    items.push_back(Item(
        {{"name", "Kisi"},
         {"components",
          {CentredRect(680, 150, 560, 400),
           Component("Image", {{"color", {0.05, 0.06, 0.08, 0.9}}, {"raycastTarget", true}}),
           Component("RectMask2D"),
           Component("ScrollRect", {{"content", Ref(p + "/Kisi/Isi", "RectTransform")},
                                    {"horizontal", false}})}},
         {"children", json::array({content})}}));
    items.push_back(Item({{"name", "Kuda"},
                          {"active", false},
                          {"components",
                           {CentredRect(0, 0, 128, 128),
                            Component("RawImage", {{"raycastTarget", false}})}}}));
    items.push_back(Item({{"name", "Grid"},
                          {"components",
                           {StretchedRect(),
                            Component("GalleryAndroid", {{"contentHolder", Ref(p + "/Kisi/Isi")},
                                                         {"jumlahGambar", Ref(p + "/Jumlah", "Text")},
                                                         {"Kuda", Ref(p + "/Kuda")}})}}}));

    items.push_back(Item(Button("FotoAlbum", "Foto Album", CentredRect(680, 64, 170, 44),
                                p + "/FotoAlbum", camera, "ScreenShot", "OnSaveScreenshotPress")));
    items.push_back(Item(Button("Screenshot", "Screenshot", CentredRect(860, 64, 170, 44),
                                p + "/Screenshot", camera, "TakeScreenshot", "TakeAShot")));
    items.push_back(Item(Label("Konsol", "", CentredRect(680, 14, 340, 44), 12, kDim, true)));
    items.push_back(Item(Image("Pratinjau", CentredRect(1040, 20, 200, 112), {1, 1, 1, 0.15})));
    items.push_back(Item(
        {{"name", "Kamera"},
         {"components",
          {StretchedRect(),
           Component("ScreenShot", {{"hideGUI", true},
                                    {"console", Ref(p + "/Konsol", "Text")},
                                    {"ui", Ref(p, "CanvasGroup")},
                                    {"template", Ref("Canvas/Dekorasi", "CanvasGroup")},
                                    {"screenshot", Ref(p + "/Pratinjau", "Image")}}),
           Component("TakeScreenshot", {{"blink", Ref("Canvas/Kilat")}})}}}));
}

// Liveries from the web, below the garage's vehicle: the search page, the address field with
// its paste and load buttons, and what became of the last download.
void FillGarageWeb(json& panel) {
    const std::string p = "Canvas/CanvasGarage";
    const std::string web = p + "/WebLivery";
    json& items = panel["items"];
    items.push_back(Item(Image("LatarAlamat", CentredRect(250, 74, 280, 30), {0.05, 0.06, 0.08, 0.95})));
    items.push_back(Item(Label("AlamatLivery", "", CentredRect(256, 74, 268, 30), 12, kWhite, true)));
    auto call = [&](const std::string& name, const std::string& label, json rect,
                    const std::string& method) {
        return Item(Button(name, label, std::move(rect), p + "/" + name, web, "WebView", method,
                           nullptr, kQuiet, 16));
    };
    items.push_back(call("TempelAlamat", "Tempel", CentredRect(250, 40, 90, 30), "PasteAddress"));
    items.push_back(call("PasangLivery", "Pasang", CentredRect(345, 40, 90, 30), "LoadAddress"));
    items.push_back(call("CariLivery", "Cari Web", CentredRect(440, 40, 90, 30), "BrowseWeb"));
    items.push_back(Item(Label("StatusLivery", "Livery dari web: tempel alamat gambar",
                               CentredRect(750, 40, 280, 64), 14, kDim)));
    items.push_back(Item(
        {{"name", "WebLivery"},
         {"components",
          {StretchedRect(),
           Component("WebView", {{"inputcurrent", Ref(p + "/AlamatLivery", "Text")},
                                 {"addressField", Ref(p + "/AlamatLivery", "Text")},
                                 {"status", Ref(p + "/StatusLivery", "Text")},
                                 {"garage", Ref("Menu", "MenuManager")}})}}}));
}

// The decoration every album shot wears (a gold frame and the game's name), and the flash of
// the time-stamped shot; both lie over every panel.
json ShotOverlays() {
    const json gold = {0.95, 0.78, 0.25, 1.0};
    json decoration = {
        {"name", "Dekorasi"},
        {"active", true},
        {"components", json::array({Component("CanvasGroup", {{"alpha", 0.0},
                                                               {"interactable", false},
                                                               {"blocksRaycasts", false}})})},
        {"items",
         json::array({Item(Image("Atas", CentredRect(0, 708, 1280, 12), gold)),
                      Item(Image("Bawah", CentredRect(0, 0, 1280, 12), gold)),
                      Item(Image("Kiri", CentredRect(0, 0, 12, 720), gold)),
                      Item(Image("Kanan", CentredRect(1268, 0, 12, 720), gold)),
                      Item(Label("Merek", "LINTAS  ·  Jawa", CentredRect(900, 24, 360, 48), 30, gold,
                                 false, true))})}};
    json flash = {{"name", "Kilat"},
                  {"active", false},
                  {"components",
                   json::array({Component("Image", {{"color", {1, 1, 1, 0.85}},
                                                    {"raycastTarget", false}}),
                                Component("FlashFade")})}};
    return json::array({decoration, flash});
}

}  // namespace

json WithMediaPanels(const json& description) {
    json out = description;
    if (!out.contains("panels") || !out["panels"].is_array()) return out;
    json roots = json::array();
    for (json& panel : out["panels"]) {
        if (!panel.is_object()) continue;
        if (!panel.contains("items")) panel["items"] = json::array();
        const std::string name = panel.value("name", "");
        if (name == "CanvasMP3") FillMusicPanel(panel, roots);
        if (name == "CanvasVideo") FillVideoPanel(panel);
        if (name == "CanvasGarage") FillGarageWeb(panel);
        if (name == "CanvasGallery") {
            if (!panel.contains("components")) panel["components"] = json::array();
            FillGalleryPanel(panel);
        }
    }
    for (const json& overlay : ShotOverlays()) out["panels"].push_back(overlay);
    if (!roots.empty()) out["extraRoots"] = roots;
    return out;
}

}  // namespace lintas::menugen
