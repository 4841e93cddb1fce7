// Declarations of the settings page's components (ChoiceRow, SoundScreenPage).
#pragma once

namespace lintas {

class TypeRegistry;

void RegisterSettingsTypes(TypeRegistry& registry);

}  // namespace lintas
