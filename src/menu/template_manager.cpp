// The body decoration by the stored choice.
#include "menu/template_manager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/device/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/text_mesh.h"
#include "profile/preference_keys.h"

namespace lintas {
namespace {

// Writes the product name in capitals on the three title meshes, whichever decoration is chosen,
// then switches decorations by the stored number. An unset reference is skipped, so a vehicle may
// carry fewer decorations or titles.
void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetTitle(const Ref<TextMesh>& text, const std::string& title) {
    if (text) text->SetText(title);
}

}  // namespace

void TemplateManager::Start() {
    std::string title = Application::productName();
    // The character is taken as unsigned because toupper is undefined for negative values, which
    // bytes outside ASCII can have as plain char.
    std::transform(title.begin(), title.end(), title.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetTitle(DataJudul1, title);
    SetTitle(DataJudul2, title);
    SetTitle(DataJudul3, title);
    // Choices 1 to 3 only switch their own decoration on; the other two keep the state the scene
    // gave them.
    switch (PlayerPrefs::GetInt(prefkeys::kTemplate)) {
        case 0:
            SetShown(Template1, false);
            SetShown(Template2, false);
            SetShown(Template3, false);
            break;
        case 1:
            SetShown(Template1, true);
            break;
        case 2:
            SetShown(Template2, true);
            break;
        case 3:
            SetShown(Template3, true);
            break;
        default:
            break;
    }
}

}  // namespace lintas
