// Layout description to scene objects. Rects are [x, y, width, height] from the bottom left
// of the reference frame; each is anchored to the middle of the screen so the layout keeps
// its shape on other aspect ratios.
#include "menu_layout.h"

#include "content/layout_parts.h"
#include "controls_panels.h"
#include "media_panels.h"
#include "settings_panels.h"

namespace lintas::menugen {
namespace {

using nlohmann::json;
using namespace content::layout;

// Names the controller object and is also the default target of button calls, so both change
// together.
constexpr const char* kController = "Menu";

json CenteredRect(const json& rect, const Frame& frame, const std::string& where) {
    // Checked before indexing, because reading past the end of a const json array is undefined.
    if (!rect.is_array() || rect.size() != 4) Fail(where + ": \"rect\" must be [x, y, w, h]");
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // With the pivot in the middle, the position is the offset of the item's centre from the
    // frame's centre. In a 1280 by 720 frame, [100, 50, 200, 60] has its centre at (200, 80) and
    // gives (-440, -280). The offset counts from the parent's middle, so it matches the frame only
    // under parents that fill the screen.
    return Component(
        "RectTransform",
        {{"anchorMin", {0.5, 0.5}},
         {"anchorMax", {0.5, 0.5}},
         {"pivot", {0.5, 0.5}},
         {"anchoredPosition", {x + w / 2 - frame.width / 2, y + h / 2 - frame.height / 2}},
         {"sizeDelta", {w, h}}});
}

const json kLabelColor = {0.97, 0.97, 0.97, 1.0};

// A text's "color" is its own; on a button "color" is the button's and "textColor" the label's.
json Label(const json& item, const std::string& text, int defaultSize, const json& color) {
    // Only "left" is told apart; any other value, "right" included, gives centred text.
    const std::string align = item.value("align", "center");
    // Labels take no raycasts, so a click on a button's text reaches the button's image beneath
    // it.
    json fields = {{"text", text},
                   {"fontSize", item.value("size", defaultSize)},
                   {"fontStyle", item.value("bold", false) ? 1 : 0},
                   {"alignment", align == "left" ? kMiddleLeft : kMiddleCenter},
                   {"color", color},
                   {"raycastTarget", false}};
    return Component("Text", std::move(fields));
}

// Calls go to the controller unless they name their own target and component.
json Calls(const json& calls, const std::string& where) {
    if (!calls.is_array()) Fail(where + ": \"calls\" must be a list");
    json out = json::array();
    for (const json& call : calls) {
        // The two defaults are independent: a call naming only a target still looks for a
        // MenuManager there. A call with just a method goes to "Menu".
        json entry = {{"target", {{"ref", call.value("target", kController)}}},
                      {"component", call.value("component", "MenuManager")},
                      {"method", Need(call, "method", where)}};
        // Copied only when given, so a call without an argument stays distinct from one whose
        // argument is null or zero.
        if (call.contains("arg")) entry["arg"] = call["arg"];
        out.push_back(std::move(entry));
    }
    return out;
}

// Declared early because items nest: Item builds images and groups, which call AddItems, which
// calls Item again.
json Item(const json& item, const std::string& parentPath, const Frame& frame);

// Sets the children outright, replacing earlier ones, and writes no key for an empty list. The
// path passed on is the parent's; Item appends each child's own name.
void AddItems(json& object, const json& items, const std::string& path, const Frame& frame) {
    if (!items.is_array()) Fail(path + ": \"items\" must be a list");
    json children = json::array();
    for (const json& item : items) children.push_back(Item(item, path, frame));
    if (!children.empty()) object["children"] = std::move(children);
}

void AddExtraComponents(json& object, const json& item) {
    if (!item.contains("components")) return;
    // Appended after the built-in components and copied as they are, so references inside them
    // must already be full paths.
    for (const json& c : item["components"]) object["components"].push_back(c);
}

// The path must equal the object's final place in the tree, since the button finds its own image
// by it; two siblings of one name would yield the same reference. "items" on a button are not
// read.
json Button(const json& item, const std::string& path, const Frame& frame) {
    const std::string name = item["button"];
    json object = {{"name", name}, {"components", json::array()}};
    object["components"].push_back(CenteredRect(Need(item, "rect", path), frame, path));
    object["components"].push_back(
        Component("Image", {{"color", item.value("color", json{0.13, 0.42, 0.72, 0.95})}}));
    object["components"].push_back(
        Component("Button", {{"targetGraphic", {{"ref", path}, {"component", "Image"}}},
                             {"onClick", Calls(item.value("calls", json::array()), path)}}));
    object["components"].push_back(Component("ButtonClick"));
    // Without a "label" the button shows its object name.
    json label = {{"name", "Label"},
                  {"components",
                   {StretchedRect(), Label(item, item.value("label", name), 24,
                                           item.value("textColor", kLabelColor))}}};
    object["children"] = json::array({label});
    return object;
}

// The "text" key holds the object's name; the words shown come from "value", empty by default.
json Text(const json& item, const std::string& path, const Frame& frame) {
    return {{"name", item["text"]},
            {"components",
             {CenteredRect(Need(item, "rect", path), frame, path),
              Label(item, item.value("value", ""), 24, item.value("color", kLabelColor))}}};
}

json ImageItem(const json& item, const std::string& path, const Frame& frame) {
    // Images let clicks through to what lies behind them unless "blocks" is true.
    json fields = {{"color", item.value("color", json{1, 1, 1, 1})},
                   {"raycastTarget", item.value("blocks", false)}};
    // A filled image is revealed from the left by its amount: 0.25 shows the left quarter. The
    // value is passed on without a range check.
    if (item.contains("fill")) {
        fields["type"] = kFilled;
        fields["fillMethod"] = kHorizontal;
        fields["fillOrigin"] = kFromLeft;
        fields["fillAmount"] = item["fill"];
    }
    // A stretched image needs no "rect", and one that is given is ignored.
    json rect = item.value("stretch", false) ? StretchedRect()
                                             : CenteredRect(Need(item, "rect", path), frame, path);
    json object = {{"name", item["image"]}, {"components", {rect, Component("Image", fields)}}};
    AddItems(object, item.value("items", json::array()), path, frame);
    return object;
}

json Group(const json& item, const std::string& path, const Frame& frame) {
    // A group fills its parent and has no rect of its own, so items inside keep the coordinates
    // they would have directly on the panel.
    json object = {{"name", item["group"]}, {"components", {StretchedRect()}}};
    AddItems(object, item.value("items", json::array()), path, frame);
    return object;
}

json Item(const json& item, const std::string& parentPath, const Frame& frame) {
    json object;
    // The first matching key decides: an item with both "button" and "text" becomes a button, and
    // "object" wins over everything.
    if (item.contains("object")) {
        object = item["object"];  // a ready scene object
    } else if (item.contains("button")) {
        object = Button(item, parentPath + "/" + item["button"].get<std::string>(), frame);
    } else if (item.contains("text")) {
        object = Text(item, parentPath + "/" + item["text"].get<std::string>(), frame);
    } else if (item.contains("image")) {
        object = ImageItem(item, parentPath + "/" + item["image"].get<std::string>(), frame);
    } else if (item.contains("group")) {
        object = Group(item, parentPath + "/" + item["group"].get<std::string>(), frame);
    } else {
        Fail(parentPath +
             ": an item needs \"button\", \"text\", \"image\", \"group\" or \"object\"");
    }
    // Applies to ready objects too, overriding their own state; when absent, nothing is written.
    if (item.contains("active")) object["active"] = item["active"];
    AddExtraComponents(object, item);
    return object;
}

json Panel(const json& panel, const Frame& frame) {
    const std::string name = Need(panel, "name", "panel");
    const std::string path = "Canvas/" + name;
    json object = {{"name", name},
                   {"active", panel.value("active", false)},
                   {"components", {StretchedRect()}}};
    AddExtraComponents(object, panel);
    AddItems(object, panel.value("items", json::array()), path, frame);
    return object;
}

json Controller(const json& description) {
    const json& controller = Need(description, "controller", "description");
    json fields = Need(controller, "fields", "controller");
    // Always overwrites a "kliksound" already in the fields, with null when the description has no
    // "clickSound".
    fields["kliksound"] = description.value("clickSound", json());
    return {{"name", kController},
            {"components",
             {Component("AudioSource", {{"playOnAwake", false}}), Component("AudioListener"),
              Component("MenuManager", std::move(fields))}}};
}

json Canvas(const json& description, const Frame& frame) {
    // The reference resolution equals the frame size, so one unit in an item's rect is one unit of
    // the canvas.
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components",
                    {Component("Canvas", {{"referenceResolution", {frame.width, frame.height}}})}},
                   {"children", json::array()}};
    for (const json& panel : Need(description, "panels", "description"))
        canvas["children"].push_back(Panel(panel, frame));
    return canvas;
}

}  // namespace

LayoutResult BuildMenuLayout(const nlohmann::json& given) {
    LayoutResult result;
    try {
        // Each step receives the previous one's result: media, then controls, then settings. They
        // must run before anything is built, as the controller and canvas are both read from the
        // completed description.
        const json description = WithSettingsPanels(WithControlsPanels(WithMediaPanels(given)));
        const Frame frame = FrameOf(description);
        result.objects.push_back(Controller(description));
        result.objects.push_back(
            {{"name", "EventSystem"}, {"components", {Component("EventSystem")}}});
        result.objects.push_back(Canvas(description, frame));
        for (const json& root : description.value("extraRoots", json::array()))
            result.objects.push_back(root);
    } catch (const std::exception& e) {
        // An error anywhere, even in the last extra root, discards the objects built so far, so
        // the caller gets no partial menu.
        result.objects = json::array();
        result.error = e.what();
    }
    return result;
}

}  // namespace lintas::menugen
