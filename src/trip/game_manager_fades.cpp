// GameManager: the screen fades and the return to the menu. Each fade keeps its own opacity;
// when two run at once the one started later wins from its first frame.
#include "platform/scene/scene_manager.h"
#include "platform/ui/image.h"
#include "trip/game_manager.h"

namespace lintas {

void GameManager::SetFade(int fade, float alpha) {
    if (!screenFade || fade != newestFade_) return;
    Color c = screenFade->color();
    c.a = alpha;
    screenFade->SetColor(c);
}

Routine GameManager::ScreenFadeIn(float speed) {
    int fade = ++newestFade_;
    float alpha = 0.f;
    SetFade(fade, alpha);
    while (alpha < 1.f) {
        alpha += Time::deltaTime() * speed;
        SetFade(fade, alpha);
        co_await NextFrame{};
    }
}

Routine GameManager::ScreenFadeOut(float speed) {
    int fade = ++newestFade_;
    float alpha = 1.f;
    SetFade(fade, alpha);
    while (alpha > 0.f) {
        alpha -= Time::deltaTime() * speed;
        SetFade(fade, alpha);
        co_await NextFrame{};
    }
}

Routine GameManager::KeSceneAwal() {
    StartCoroutine(ScreenFadeIn(0.5f));
    co_await WaitForSeconds(3.f);
    SceneManager::LoadScene("Menu");
}

void GameManager::KembaliKemenu() {
    StartCoroutine("KeSceneAwal", KeSceneAwal());
}

}  // namespace lintas
