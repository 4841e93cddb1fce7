// ControlsPage: the settings' "Kontrol" page. It lists every action of the game's controls
// with its three slots, each showing what it is bound to (greyed and marked "tidak ada" while
// that device is unplugged, when the slot's default serves). Picking a slot waits for the
// next key, button or axis and binds it (Escape gives up, Backspace empties the slot);
// "Bawaan" puts every default back. Everything is stored in the profile at once.
// The rows are the generated scene's "Daftar/<action>/Slot<n>/Label" objects below the page.
// Depends on core, ui, input (capture) and the profile's controls.
#pragma once

#include "platform/core/object.h"
#include "platform/input/binding_capture.h"
#include "platform/ui/text.h"

namespace lintas {

class ControlsPage : public Component {
public:
    Ref<GameObject> settingsPanel;  // where "Kembali" returns
    Ref<GameObject> wheelPanel;     // the wheel set-up page
    Ref<Text> hint;                 // what the page waits for

    void OnEnable() override;
    void Update() override;

    void Buka();      // shows this page in place of the settings
    void Tutup();     // back to the settings
    void BukaRoda();  // on to the wheel set-up
    // Waits for the input for slot `index % 3` of action `index / 3` (the page's order).
    void Pilih(int index);
    void Bawaan();  // every action back to its defaults

    [[nodiscard]] int picked() const { return picked_; }

private:
    void ShowBindings();
    void EndCapture(const char* message);

    BindingCapture capture_;
    int picked_ = -1;  // the slot waiting for input, or -1
};

}  // namespace lintas
