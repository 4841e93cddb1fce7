// ComboGauge's dashboard readouts: text meshes, kept apart because the render module's
// headers cannot meet the UI's. A text is rebuilt only when it changes.
#include "platform/render/text_mesh.h"
#include "vehicle/combo_gauge.h"

namespace lintas {
namespace {
void Show(const Ref<TextMesh>& label, const std::string& text) {
    TextMesh* mesh = label.get();
    if (mesh && mesh->text() != text) mesh->SetText(text);
}
}  // namespace

void ComboGauge::ShowOnLabels(const std::string& gear, const std::string& speed) {
    Show(GearLabel, gear);
    if (player) Show(SpeedLabel, speed);
}

}  // namespace lintas
