// The flashers: each turns one object (a lamp's glow, a label) on and off at a fixed period
// from a repeating call started before its first frame, so one blink takes two periods.
// LampuReting blinks every 0.2 s (the indicators), LampuStrobo at its `interval`, Blinker at
// `waktu` (0.5 s unless set), Blinking every 2 s. Depends on core.
#pragma once

#include "platform/core/object.h"

namespace lintas {

class Flasher : public Component {
public:
    Ref<GameObject> flashing_Label;

    void Start() override;
    void FlashLabel();

protected:
    virtual float Period() const = 0;
};

class LampuReting final : public Flasher {
protected:
    float Period() const override { return 0.2f; }
};

class LampuStrobo final : public Flasher {
public:
    float interval = 0.f;  // must be set per object; 0 or less never flashes (logged)

protected:
    float Period() const override { return interval; }
};

class Blinker final : public Flasher {
public:
    float waktu = 0.5f;

protected:
    float Period() const override { return waktu; }
};

class Blinking final : public Flasher {
protected:
    float Period() const override { return 2.f; }
};

}  // namespace lintas
