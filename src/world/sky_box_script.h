// SkyBoxScript: the terrain scene's choice among seven skies. Before the first frame the
// chosen one (`skyIndex`, 1 to 7; the second by default) becomes the sky of the loaded scenes.
// A choice out of range or an empty slot leaves the sky as it is (one warning).
// Depends on core and render (RenderSettings, Material).
#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/render/material.h"

namespace lintas {

class SkyBoxScript final : public Component {
public:
    std::shared_ptr<Material> skyOne, skyTwo, skyThree, skyFour, skyFive, skySix, skySeven;
    int skyIndex = 2;

    void Start() override;

    // The material in slot `index` (1 to 7), or null.
    [[nodiscard]] std::shared_ptr<Material> Sky(int index) const;
};

}  // namespace lintas
