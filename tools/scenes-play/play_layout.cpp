// Layout description to the driving scene. HUD rects are [x, y, width, height] from the
// bottom left of the reference frame and anchor to the nearest screen corner or edge, so the
// controls stay under the thumbs on other aspect ratios.
#include "play_layout.h"

#include <array>

#include "content/layout_parts.h"

namespace lintas::playgen {
namespace {

using nlohmann::json;
using namespace content::layout;

// Builds the object tree of one scene as JSON, plus one prefab per marker template, in a single
// pass with no state kept between calls. BuildPlayScene adds the top-level objects in order and
// gathers the prefabs last. HUD items go through Item, which chooses components from the keys an
// item carries and reaches nested items by way of AddItems. The slash-separated path handed down
// serves both error texts and references between objects, so it must match the names written to
// the scene. A standard exception thrown at any depth ends in BuildPlayScene as the result's error
// text.
constexpr const char* kController = "GameManager";
// Each name is used three ways with the same spelling: as a key in the world's cities, as a child
// of "Kota" and as a controller field. Solo, for example, becomes the field "Solo" holding the
// reference "Kota/Solo".
constexpr std::array<const char*, 8> kCities{"Jakarta",    "Bandung",  "Semarang", "Solo",
                                             "Yogyakarta", "Surabaya", "Malang",   "Banyuwangi"};

// Anchored to the third of the screen the rect's centre falls in, on each axis.
json AnchoredRect(const json& rect, const Frame& frame, const std::string& where) {
    if (!rect.is_array() || rect.size() != 4) Fail(where + ": \"rect\" must be [x, y, w, h]");
    const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
    // The comparisons are strict, so a centre exactly on a third line counts as the middle.
    auto anchor = [](double centre, double size) {
        return centre < size / 3 ? 0.0 : centre > 2 * size / 3 ? 1.0 : 0.5;
    };
    // On a 1920 by 1080 frame, [1600, 40, 200, 200] has its centre at (1700, 140). 1700 is above
    // 1280 and 140 is below 360, so the anchor is (1, 0) and the offset from it is (-220, 140).
    const double cx = x + w / 2, cy = y + h / 2;
    const double ax = anchor(cx, frame.width), ay = anchor(cy, frame.height);
    // Both anchors are the same point, so sizeDelta is the plain size, and the centred pivot makes
    // anchoredPosition the offset of the rect's centre.
    return Component("RectTransform",
                     {{"anchorMin", {ax, ay}},
                      {"anchorMax", {ax, ay}},
                      {"pivot", {0.5, 0.5}},
                      {"anchoredPosition", {cx - ax * frame.width, cy - ay * frame.height}},
                      {"sizeDelta", {w, h}}});
}

// A true "stretch" wins over "rect", which is then not read at all. With "stretch" false the rect
// is required.
json RectOf(const json& item, const Frame& frame, const std::string& path) {
    return item.value("stretch", false) ? StretchedRect()
                                        : AnchoredRect(Need(item, "rect", path), frame, path);
}

// Any "align" other than "left" is centred. Labels are not raycast targets, so a touch on the text
// reaches the control behind it.
json Label(const json& item, const std::string& text, int defaultSize) {
    const std::string align = item.value("align", "center");
    return Component("Text", {{"text", text},
                              {"fontSize", item.value("size", defaultSize)},
                              {"fontStyle", item.value("bold", false) ? 1 : 0},
                              {"alignment", align == "left" ? kMiddleLeft : kMiddleCenter},
                              {"color", item.value("textColor", json{0.97, 0.97, 0.97, 1.0})},
                              {"raycastTarget", false}});
}

// Size, weight and text colour are read from the button's own item, since a label has no item of
// its own.
json LabelChild(const json& item, const std::string& text) {
    return {{"name", "Label"}, {"components", {StretchedRect(), Label(item, text, 22)}}};
}

// Calls go to the trip controller unless they name their own target and component.
json Calls(const json& calls, const std::string& where) {
    if (!calls.is_array()) Fail(where + ": \"calls\" must be a list");
    json out = json::array();
    for (const json& call : calls) {
        json entry = {{"target", {{"ref", call.value("target", kController)}}},
                      {"component", call.value("component", "GameManager")},
                      {"method", Need(call, "method", where)}};
        // The key is left out when the call has no argument, so a call without one differs from a
        // call with a null one.
        if (call.contains("arg")) entry["arg"] = call["arg"];
        out.push_back(std::move(entry));
    }
    return out;
}

// An image's colour and, when the item names one, its picture.
json SpriteImage(const json& item, const json& defaultColor) {
    json fields = {{"color", item.value("color", defaultColor)}};
    if (item.contains("sprite")) fields["sprite"] = item["sprite"];
    return fields;
}

// A button shows its icon when it has one, else its label; a picture button shows a label
// only when it names one.
void AddFace(json& object, const json& item, const std::string& name) {
    if (!item.contains("icon")) {
        if (!item.contains("sprite") || item.contains("label"))
            object["children"].push_back(LabelChild(item, item.value("label", name)));
        return;
    }
    // Anchors at 0.14 and 0.86 with a zero sizeDelta make the icon 72% of the button on each axis:
    // 72 wide on a button 100 wide.
    json inset = {{"anchorMin", {0.14, 0.14}}, {"anchorMax", {0.86, 0.86}}, {"pivot", {0.5, 0.5}},
                  {"anchoredPosition", {0, 0}}, {"sizeDelta", {0, 0}}};
    object["children"].push_back(
        {{"name", "Icon"},
         {"components", {Component("RectTransform", std::move(inset)),
                         Component("Image", {{"sprite", item["icon"]},
                                             {"color", item.value("iconColor", json{1, 1, 1, 1})},
                                             {"raycastTarget", false}})}}});
}

// "down"/"up" call lists run on press and release ("latch": on alternate presses); "action"
// works the control from whatever the player bound that action to.
void AddPressCalls(json& components, const json& item, const std::string& path) {
    // One of the two lists is enough; the other is written as an empty list.
    if (item.contains("down") || item.contains("up"))
        components.push_back(Component(
            "TombolTahan", {{"onDown", Calls(item.value("down", json::array()), path)},
                            {"onUp", Calls(item.value("up", json::array()), path)},
                            {"latch", item.value("latch", false)}}));
    if (item.contains("action"))
        components.push_back(Component("TombolKey", {{"action", item["action"]}}));
}

// Declared ahead because Item and AddItems call each other.
json Item(const json& item, const std::string& parentPath, const Frame& frame);

// The same frame goes down to every level, so a nested rect is anchored as if its parent filled
// the whole frame, as a group without a rect does when its own parents do.
void AddItems(json& object, const json& item, const std::string& path, const Frame& frame) {
    const json& items = item.value("items", json::array());
    if (!items.is_array()) Fail(path + ": \"items\" must be a list");
    for (const json& child : items) object["children"].push_back(Item(child, path, frame));
}

std::string NameOf(const json& item, const std::string& parentPath) {
    // The first kind found gives the name, and Item tests the kinds in its own order. An item with
    // "group": "Panel" and "text": "Title" is named Panel but still gets a Text component.
    for (const char* kind : {"group", "text", "image", "button", "hold", "wheel", "toggle"})
        if (item.contains(kind)) return item[kind].get<std::string>();
    Fail(parentPath +
         ": an item needs \"group\", \"text\", \"image\", \"button\", \"hold\", "
         "\"wheel\" or \"toggle\"");
}

json Item(const json& item, const std::string& parentPath, const Frame& frame) {
    const std::string name = NameOf(item, parentPath);
    const std::string path = parentPath + "/" + name;
    json object = {{"name", name}, {"components", json::array()}, {"children", json::array()}};
    // This reference stays good while keys such as "tag" are added to the object below, because
    // the library's default object type is a std::map, whose entries do not move on insertion.
    json& components = object["components"];
    // An item with neither key fills its parent, which lets a group serve as a plain container.
    components.push_back(item.contains("rect") || item.contains("stretch")
                             ? RectOf(item, frame, path)
                             : StretchedRect());
    if (item.contains("text")) {
        // The "text" key holds only the object's name; the words shown come from "value" and may
        // be empty.
        components.push_back(Label(item, item.value("value", ""), 24));
    } else if (item.contains("image")) {
        json fields = SpriteImage(item, {1, 1, 1, 1});
        // Pictures let touches through unless "blocks" is set, the opposite of the default for a
        // group's backdrop.
        fields["raycastTarget"] = item.value("blocks", false);
        if (item.contains("fill")) {
            fields["type"] = kFilled;
            fields["fillMethod"] = kHorizontal;
            fields["fillOrigin"] = kFromLeft;
            fields["fillAmount"] = item["fill"];
        }
        components.push_back(Component("Image", std::move(fields)));
    } else if (item.contains("button") || item.contains("toggle")) {
        components.push_back(Component("Image", SpriteImage(item, {0.13, 0.42, 0.72, 0.9})));
        // The button tints the Image pushed just before it, found by this item's own path. A
        // toggle is built in the same way as a button.
        components.push_back(
            Component("Button", {{"targetGraphic", {{"ref", path}, {"component", "Image"}}},
                                 {"onClick", Calls(item.value("calls", json::array()), path)}}));
        // The face is added before the nested items, so those follow it in the child list and are
        // drawn over it.
        AddFace(object, item, name);
    } else if (item.contains("hold")) {
        components.push_back(
            Component("Image", {{"color", item.value("color", json{0.2, 0.2, 0.22, 0.85})}}));
        // Here "value" is the number given to the axis, not a text to show, and both keys are
        // required.
        components.push_back(Component("AxisButton", {{"axisName", Need(item, "axis", path)},
                                                      {"value", Need(item, "value", path)}}));
        AddFace(object, item, name);
    } else if (item.contains("wheel")) {
        object["tag"] = "Setir";
        json wheel = {{"color", item.value("color", json{1, 1, 1, 1})}};
        if (item.contains("sprite")) wheel["sprite"] = item["sprite"];
        components.push_back(Component("Image", std::move(wheel)));
        components.push_back(Component("CanvasGroup"));
        components.push_back(Component("EventTrigger"));
        // The wheel component refers to the Image on its own object, so that Image has to be there
        // under this path.
        components.push_back(
            Component("Setir", {{"setir", {{"ref", path}, {"component", "Image"}}}}));
    } else if (item.contains("color")) {  // a group with a backdrop
        components.push_back(Component(
            "Image", {{"color", item["color"]}, {"raycastTarget", item.value("blocks", true)}}));
    }
    AddPressCalls(components, item, path);
    if (item.contains("active")) object["active"] = item["active"];
    // This comes after the branches above, so an item's own tag replaces the one a wheel gets by
    // default.
    if (item.contains("tag")) object["tag"] = item["tag"];
    if (item.contains("scale")) object["scale"] = item["scale"];
    // These are copied as written, after the generated components; nothing here checks them for
    // duplicates.
    if (item.contains("components"))
        for (const json& c : item["components"]) components.push_back(c);
    AddItems(object, item, path, frame);
    // The array was created up front so that faces and items could simply be appended; leaves drop
    // it again.
    if (object["children"].empty()) object.erase("children");
    return object;
}

json Canvas(const json& layout, const Frame& frame) {
    json canvas = {{"name", "Canvas"},
                   {"layer", 5},
                   {"components",
                    {Component("Canvas", {{"referenceResolution", {frame.width, frame.height}}})}},
                   {"children", json::array()}};
    // The starting path has to equal the canvas object's name, since the references built in Item
    // begin with it.
    for (const json& item : Need(layout, "hud", "layout"))
        canvas["children"].push_back(Item(item, "Canvas", frame));
    return canvas;
}

json CityAnchors(const json& cities) {
    json root = {{"name", "Kota"}, {"children", json::array()}};
    for (const char* city : kCities) {
        // A city missing from the world data is an error, while a missing rotation means no turn.
        const json& placed = Need(cities, city, "world.json cities");
        root["children"].push_back({{"name", city},
                                    {"position", Need(placed, "position", city)},
                                    {"rotation", placed.value("rotation", json{0, 0, 0})}});
    }
    return root;
}

json Controller(const PlayInputs& in) {
    // This is a copy of the layout's fields. The vehicle list, the cities and the templates are
    // written over it in that order, so a generated value replaces a layout field of the same
    // name.
    json fields = Need(Need(in.layout, "controller", "layout"), "fields", "controller");
    json vehicles = json::array();
    for (const std::string& prefab : in.vehiclePrefabs) vehicles.push_back({{"prefab", prefab}});
    fields["Vehicle"] = std::move(vehicles);
    for (const char* city : kCities) fields[city] = {{"ref", std::string("Kota/") + city}};
    // The template's key is the controller field and its "name" is the prefab, so the two may
    // differ.
    for (const auto& [field, prefab] : Need(in.layout, "templates", "layout").items())
        fields[field] = {{"prefab", prefab.at("name")}};
    return {{"name", kController},
            {"components",
             {Component("AudioSource", {{"playOnAwake", false}}),
              Component("GameManager", std::move(fields))}}};
}

}  // namespace

// Check the error before using the rest: scene and prefabs may already be partly filled when a
// late step throws.
PlayResult BuildPlayScene(const PlayInputs& in) {
    PlayResult result;
    try {
        if (in.vehiclePrefabs.empty()) Fail("the garage lists no vehicles");
        const Frame frame = FrameOf(in.layout);
        json objects = json::array();
        objects.push_back(Controller(in));
        objects.push_back(CityAnchors(in.cities));
        // Extra objects are passed through unchanged, between the cities and the event system.
        for (const json& extra : in.layout.value("objects", json::array()))
            objects.push_back(extra);
        objects.push_back({{"name", "EventSystem"}, {"components", {Component("EventSystem")}}});
        objects.push_back(Canvas(in.layout, frame));
        result.scene = {{"format", 1}, {"objects", std::move(objects)}};
        // The const operator[] needs the key to exist; Controller has already looked up
        // "templates" through Need by this point.
        for (const auto& [field, prefab] : in.layout["templates"].items())
            result.prefabs.emplace_back(prefab.at("name").get<std::string>(),
                                        json{{"format", 1}, {"root", prefab}});
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace lintas::playgen
