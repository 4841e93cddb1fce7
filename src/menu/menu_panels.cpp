// MenuManager's panel switching and the loading overlay.
#include "menu/menu_manager.h"

#include <array>

#include "platform/scene/scene_manager.h"

namespace lintas {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The map camera first, then the panels in a fixed order, so every handler leaves the same
// state whatever was shown before.
void MenuManager::ShowPanel(Panel panel) {
    SetShown(MapCamera, panel == Panel::Map);
    const std::array<std::pair<const Ref<GameObject>*, Panel>, 8> panels = {{
        {&CanvasHome, Panel::Home},
        {&CanvasSettings, Panel::Settings},
        {&CanvasGarage, Panel::Garage},
        {&CanvasMap, Panel::Map},
        {&CanvasAbout, Panel::About},
        {&CanvasGallery, Panel::Gallery},
        {&CanvasMP3, Panel::MP3},
        {&CanvasVideo, Panel::Video},
    }};
    for (const auto& [object, which] : panels) SetShown(*object, which == panel);
    PlayAudio();
}

void MenuManager::TombolHome() {
    ShowPanel(Panel::Home);
}
void MenuManager::TombolSettings() {
    ShowPanel(Panel::Settings);
}
void MenuManager::TombolGarage() {
    ShowPanel(Panel::Garage);
}
void MenuManager::TombolMap() {
    ShowPanel(Panel::Map);
}
void MenuManager::TombolAbout() {
    ShowPanel(Panel::About);
}
void MenuManager::TombolGallery() {
    ShowPanel(Panel::Gallery);
}
void MenuManager::TombolMP3() {
    ShowPanel(Panel::MP3);
}
void MenuManager::TombolVideo() {
    ShowPanel(Panel::Video);
}

// The loading panel is drawn over whatever else is up; only the two panels it would clash
// with are closed.
void MenuManager::TombolLoading() {
    SetShown(CanvasSettings, false);
    SetShown(CanvasMap, false);
    SetShown(CanvasLoading, true);
    PlayAudio();
}

void MenuManager::TombolPlay() {
    GantiScenePlay("Play");
}

void MenuManager::GantiScenePlay(std::string sceneName) {
    TombolLoading();
    StartCoroutine(LoadSceneWithProgress(std::move(sceneName)));
}

void MenuManager::GantiScene(std::string sceneName) {
    SceneManager::LoadScene(sceneName, LoadSceneMode::Single);
}

// A failed load ends the routine with the loading panel still up; the loader logs why.
Routine MenuManager::LoadSceneWithProgress(std::string sceneName) {
    // The loading panel covers the menu: the build may take half of each frame.
    SliceBudgetRaise covered =
        SceneRuntime::RaiseSliceBudget(world(), SceneRuntime::kCoveredSliceBudget);
    async = SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Single);
    while (!async.isDone()) {
        if (loadingBar) loadingBar->SetFillAmount(async.progress());
        co_await NextFrame{};
    }
}

}  // namespace lintas
