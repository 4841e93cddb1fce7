// StroboLamp: plays strobe patterns on its lamp's own material. Each pattern steps an emission
// sprite sheet of XTiles x YTiles frames (in order, back and forth, or at random) at its FPS
// for PlayCount cycles, giving the emission a new colour at the start of each of the first six
// cycles, then hands over to the next pattern of the list, endlessly. Enabling the component
// starts the list afresh; disabling it ends the pattern playing. Patterns without a sheet, a
// frame rate or a frame end the sequence (logged once per lamp). Depends on core and render.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

namespace lintas {

class StroboLamp final : public Component {
public:
    enum class TOrder : int { Order = 0, PingPong = 1, Random = 2 };

    struct TAnimation {
        std::shared_ptr<Texture> AnimTexture;
        TOrder FramesOrder = TOrder::Order;
        int PlayCount = 10;
        int XTiles = 1;
        int YTiles = 1;
        float FPS = 10.f;
    };

    std::vector<TAnimation> Animations;
    TAnimation anim;
    int animID = 0;
    std::shared_ptr<Material> mat;
    std::shared_ptr<Texture> lastText;

    void OnEnable() override { AnimationsStart(); }
    void OnDisable() override;

    void AnimationsStart();
    void AnimationsNext();

    // Emission colour of cycle `i` of a pattern; false from cycle 6 on (the colour stays).
    static bool CycleColor(int cycle, Color& out);

private:
    static bool Playable(const TAnimation& pattern);
    Routine PlaySequence();
    Routine PlayPattern(TAnimation pattern);
    bool warned_ = false;
};

}  // namespace lintas
