// The menu's UI from its hand-written description (assets/scenes/Menu.layout.json): panels of
// texts, images and buttons placed in a 1280 x 720 reference frame, buttons bound to the menu
// controller's operations. Written out as scene-format objects: the controller ("Menu"), the
// event system and the canvas. Depends on nlohmann-json.
//
// The description:
//   referenceResolution  [w, h] of the frame the rects are given in
//   clickSound           the controller's click sound (an audio asset name)
//   controller.fields    MenuManager's fields in scene-file form (references by path)
//   map.pick             {target, component, method}: where the city map's taps go
//   panels               [{name, active, components, items}] under "Canvas", in draw order
// Items, each with an optional "active" and extra scene-form "components":
//   {"text": name, "value", "rect", "size", "bold", "align": "left"|"center", "color"}
//   {"button": name, "label", "rect", "size", "color", "textColor",
//    "calls": [{"method", "arg", "target", "component"}]}   (target defaults to the controller)
//   {"image": name, "rect" | "stretch": true, "color", "blocks": taps, "fill": a filled bar}
//   {"group": name, "items": [...]}                          (fills its parent)
//   {"object": a ready scene object}                           (the media panels add these)
// A rect is [x, y, width, height] from the bottom left of the reference frame.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace lintas::menugen {

struct LayoutResult {
    nlohmann::json objects = nlohmann::json::array();  // root objects of the scene
    std::string error;                                 // empty on success
};

// Refuses a description with a missing or misshapen entry, naming it.
LayoutResult BuildMenuLayout(const nlohmann::json& description);

}  // namespace lintas::menugen
