// UiInputBridge: hands this frame's touches (the left mouse button counts as one) and the
// mouse's hover to the UI as pointer records, and keeps the canvases sized to the screen.
// Runs at frame begin after the input system and before the UI system processes pointers.
// Depends on core, input, render's Screen and the UI system.
#pragma once

#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"

namespace lintas {

class UiInputBridge final : public EngineSystem {
public:
    // `hover`: also report where the mouse is when no button is down (desktop windows).
    UiInputBridge(World& world, UiSystem& ui, bool hover);
    ~UiInputBridge() override;
    UiInputBridge(const UiInputBridge&) = delete;
    UiInputBridge& operator=(const UiInputBridge&) = delete;

    int order() const override { return -500; }
    void FrameBegin() override;

private:
    World& world_;
    UiSystem& ui_;
    bool hover_;
    Vector2 lastMouse_{-1.f, -1.f};
};

}  // namespace lintas
