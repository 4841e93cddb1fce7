// LookHold: a look-around button of the driver's view. Held down it turns the view out of
// the side window (`CamRotate.KeKanan` or `KeKiri`), let go it turns back (`NoKanan` or
// `NoKiri`). Depends on core, the UI pointer events and cam_rotate.h.
#pragma once

#include "camera/cam_rotate.h"
#include "platform/ui/pointer_events.h"

namespace lintas {

class LookHold final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<CamRotate> pivot;
    bool kanan = false;  // looks right; left otherwise

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

}  // namespace lintas
