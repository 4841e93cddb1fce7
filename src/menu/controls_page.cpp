// The controls page; see controls_page.h.
#include "menu/controls_page.h"

#include <fmt/format.h>

#include "menu/binding_label.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_map.h"
#include "platform/ui/image.h"
#include "profile/control_bindings.h"

namespace lintas {
namespace {

constexpr Color kBound{0.97f, 0.97f, 0.97f, 1.f};
constexpr Color kAbsent{0.6f, 0.62f, 0.66f, 1.f};
constexpr Color kWaiting{1.f, 0.86f, 0.3f, 1.f};
constexpr Color kSlotButton{0.13f, 0.42f, 0.72f, 0.95f};
constexpr Color kSlotPicked{0.8f, 0.45f, 0.1f, 0.95f};
constexpr const char* kIdleHint =
    "Klik kotak lalu tekan tombol, tombol pad atau gerakkan sumbu. Esc batal, Backspace kosongkan.";

// ShowBindings calls this for every label on every frame, so the text is compared first and
// SetText runs only when the wording differs. The colour is set on each call.
void SetIfChanged(Text& text, const std::string& value, Color color) {
    if (text.text() != value) text.SetText(value);
    text.SetColor(color);
}

}  // namespace

// Clearing picked_ drops a capture that was still waiting when the page was hidden, so reopening
// the page does not bind the next input to the old slot. It is cleared before ShowBindings, which
// would otherwise draw that slot as waiting.
void ControlsPage::OnEnable() {
    controls::Load();  // the profile may have been reset since
    picked_ = -1;
    if (hint) hint->SetText(kIdleHint);
    ShowBindings();
}

void ControlsPage::Buka() {
    if (settingsPanel) settingsPanel->SetActive(false);
    gameObject().SetActive(true);
}

void ControlsPage::Tutup() {
    gameObject().SetActive(false);
    if (settingsPanel) settingsPanel->SetActive(true);
}

void ControlsPage::BukaRoda() {
    gameObject().SetActive(false);
    if (wheelPanel) wheelPanel->SetActive(true);
}

// Only starts the wait; Update polls the capture and stores the result. Picking another slot while
// one is waiting moves the wait there, and the first slot keeps its binding, since Bind is called
// only on a Bound or Cleared outcome.
void ControlsPage::Pilih(int index) {
    const auto actions = controls::Actions();
    // Actions and slots share one flat index: with three slots each, index 7 is action 2, slot 1.
    // Rejecting anything outside the table here lets Update index the actions by picked_ without
    // checking again.
    if (index < 0 || index >= static_cast<int>(actions.size()) * controls::kSlotCount) {
        Log::Warning(fmt::format("Controls page: no slot {}", index));
        return;
    }
    picked_ = index;
    capture_.Begin(Input::state());
    const controls::Action& action = actions[static_cast<size_t>(index / controls::kSlotCount)];
    if (hint)
        hint->SetText(
            fmt::format("{}: tekan tombol atau gerakkan sumbu... (Esc batal, "
                        "Backspace kosongkan)",
                        action.label));
    ShowBindings();
}

// Goes through EndCapture so that a slot still waiting is given up too; otherwise the next input
// would overwrite one of the defaults just restored.
void ControlsPage::Bawaan() {
    controls::RestoreDefaults();
    EndCapture("Semua kontrol kembali ke bawaan.");
}

// Every way out of a wait ends here. picked_ must be cleared before ShowBindings so that the cell
// shows its binding again instead of the dots.
void ControlsPage::EndCapture(const char* message) {
    picked_ = -1;
    if (hint) hint->SetText(message);
    ShowBindings();
}

void ControlsPage::Update() {
    if (picked_ >= 0) {
        const BindingCapture::Outcome outcome = capture_.Poll(Input::state());
        const auto& action =
            controls::Actions()[static_cast<size_t>(picked_ / controls::kSlotCount)];
        const int slot = picked_ % controls::kSlotCount;
        switch (outcome) {
            case BindingCapture::Outcome::Waiting:
                break;
            case BindingCapture::Outcome::Bound:
                controls::Bind(action, slot, capture_.binding());
                Log::Info(fmt::format("Control {} slot {} bound to \"{}\"", action.id, slot + 1,
                                      FormatBinding(capture_.binding())));
                EndCapture(kIdleHint);
                break;
            case BindingCapture::Outcome::Cleared:
                // Emptying a slot is a bind like any other, with an empty binding as its value.
                controls::Bind(action, slot, {});
                EndCapture(kIdleHint);
                break;
            case BindingCapture::Outcome::Cancelled:
                EndCapture(kIdleHint);
                break;
        }
    }
    ShowBindings();  // devices come and go while the page is open
}

// Redraws every cell from the input map, so a changed binding needs no notice to the page: the
// next call picks it up. A row or label missing from the scene is skipped.
void ControlsPage::ShowBindings() {
    const InputState& state = Input::state();
    const auto actions = controls::Actions();
    for (size_t a = 0; a < actions.size(); ++a) {
        const std::vector<InputSlot>* slots = InputMap::Slots(actions[a].id);
        for (int slot = 0; slot < controls::kSlotCount; ++slot) {
            Transform* cell =
                transform().Find(fmt::format("Daftar/{}/Slot{}", actions[a].id, slot));
            if (!cell) continue;
            // The same numbering as Pilih's index, so slot 1 of action 2 matches when picked_ is
            // 7. With picked_ at -1 no cell matches.
            const bool waiting = picked_ == static_cast<int>(a) * controls::kSlotCount + slot;
            if (auto* image = cell->GetComponent<Image>())
                image->SetColor(waiting ? kSlotPicked : kSlotButton);
            Transform* labelObject = cell->Find("Label");
            Text* label = labelObject ? labelObject->GetComponent<Text>() : nullptr;
            if (!label) continue;
            if (waiting) {
                SetIfChanged(*label, "...", kWaiting);
                continue;
            }
            if (!slots || static_cast<size_t>(slot) >= slots->size()) continue;
            const InputBinding& bound = (*slots)[static_cast<size_t>(slot)].bound;
            // An empty slot has no device to miss, so it keeps the normal colour and gets no
            // suffix.
            const bool absent = !bound.empty() && !BindingPresent(bound, state);
            SetIfChanged(*label,
                         absent ? BindingLabel(bound) + " (tidak ada)" : BindingLabel(bound),
                         absent ? kAbsent : kBound);
        }
    }
}

}  // namespace lintas
