// UiSystem: joins the UI to a World's frame. At frame begin (after the input devices, before
// Start and Update) it lays out every canvas and hands the pointer records submitted since the
// last frame to the current event system (none: they are dropped); in the late update it lays
// out again and builds the frame's ImGui draw data for the renderer's overlay pass.
//
// The app wires it once:
//   UiSystem ui(world);
//   decode the HUD's pictures and hand them in, so they are packed into the font atlas;
//   upload ui.fonts().atlas() as a texture and store its id with SetTexID (before drawing);
//   give the overlay pass ui.drawData();
//   each frame: Canvas::SetScreenSize(window pixels), then one SubmitPointer per touch
//   (finger id, position with y up, phase) and the mouse's position as kMousePointerId,
//   Moved (for hover; its button only if it does not already come in as a touch);
//   textures shown by the UI are UiTexture{renderer's id, width, height, ...}.
// Depends on core/world.h and the UI module.
#pragma once

#include <memory>
#include <string>

#include <imgui.h>

#include <vector>

#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_fonts.h"
#include "platform/ui/ui_painter.h"

namespace lintas {

class UiSystem final : public EngineSystem {
public:
    // `pictures` go into the font atlas (the HUD's pictures: see ui_picture_atlas.h).
    explicit UiSystem(World& world, const std::string& fontFolder = UiFonts::kDefaultFolder,
                      std::vector<UiPicture> pictures = {});
    // With fonts made ahead (a start makes them on a worker while the window opens).
    UiSystem(World& world, std::unique_ptr<UiFonts> fonts);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // After the input module's frame begin, which submits this frame's pointer records.
    int order() const override { return 100; }
    void FrameBegin() override;
    void LateUpdate() override;

    // One pointer record (mouse or finger) for the next frame begin.
    void SubmitPointer(const PointerInput& input) { pending_.push_back(input); }

    // Off: the late update builds no draw data (nothing draws the overlay). On by default.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    // Lays out and draws every canvas now.
    ImDrawData* BuildDrawData();
    // The draw data of the last late update (null before the first); valid until the next.
    ImDrawData* drawData() const { return drawData_; }
    UiFonts& fonts() { return *fonts_; }

private:
    void DrawNotice();

    World& world_;
    std::unique_ptr<UiFonts> fonts_;
    UiPainter painter_;
    ImDrawData* drawData_ = nullptr;
    bool drawing_ = true;
    std::vector<PointerInput> pending_;
};

}  // namespace lintas
