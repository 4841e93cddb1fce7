// MenuManager's link buttons. Addresses come from the settings file; an empty one is
// refused by the link check and so opens nothing. No click sound: the page takes over.
#include "menu/menu_manager.h"

#include "platform/device/application.h"
#include "platform/device/game_settings.h"

namespace lintas {

void MenuManager::TombolRate() {
    Application::OpenURL(GameSettings::Current().storePagePrefix + Application::identifier());
}

void MenuManager::TombolMore() {
    Application::OpenURL(GameSettings::Current().developerPage);
}

void MenuManager::TombolPrivacyPolicy() {
    Application::OpenURL(GameSettings::Current().privacyPolicy);
}

void MenuManager::TombolInstagram() {
    Application::OpenURL(GameSettings::Current().instagram);
}

void MenuManager::TombolYoutube() {
    Application::OpenURL(GameSettings::Current().youtube);
}

void MenuManager::TombolOtherGame(int number) {
    const auto& links = GameSettings::Current().otherGames;
    if (number < 1 || number > static_cast<int>(links.size())) return;
    Application::OpenURL(links[static_cast<std::size_t>(number - 1)]);
}

}  // namespace lintas
