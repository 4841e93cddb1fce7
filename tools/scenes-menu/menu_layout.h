// The menu's UI from its hand-written description (assets/scenes/Menu.layout.json): panels of
// texts, images and buttons placed in a 1280 x 720 reference frame, buttons bound to the menu
// controller's operations. Written out as scene-format objects: the controller, the event
// system and the canvas. Depends on nlohmann-json.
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
