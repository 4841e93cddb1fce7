// The driving scene "Play" from its layout description: the trip controller, the HUD canvas
// built from compact items, the city anchors placed where the world map puts the cities, and
// the vehicle list in garage order. Depends on nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace lintas::playgen {

struct PlayInputs {
    nlohmann::json layout;  // assets/scenes/Play.layout.json
    nlohmann::json cities;  // content world.json "cities": name -> {position, rotation}
    std::vector<std::string> vehiclePrefabs;  // in garage order
};

struct PlayResult {
    nlohmann::json scene;
    std::vector<std::pair<std::string, nlohmann::json>> prefabs;  // the marker templates
    std::string error;                                            // empty on success
};

[[nodiscard]] PlayResult BuildPlayScene(const PlayInputs& inputs);

}  // namespace lintas::playgen
