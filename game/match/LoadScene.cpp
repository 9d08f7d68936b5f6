/*
 * Covers the screen with a texture or plain black whose opacity moves up or down by a signed
 * direction. Each GUI pass steps the opacity, then draws. A scene change flips the direction to
 * covering, waits in a coroutine and then loads; a refused load flips it back, so the same drawing
 * code uncovers the screen.
 */
#include "game/match/LoadScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/SceneManager.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "game/match/LoadingManager.h"

namespace game {

void LoadScene::LoadNewScene(const std::string& sceneName) {
    // A stopped clock would hold the fade (and the load) for ever.
    if (std::fabs(engine::Time::timeScale()) < 0.1f) engine::Time::SetTimeScale(1.f);
    StartCoroutine(FadeAndLoad(sceneName));
}

// Takes the name by value, because the coroutine outlives the caller's string across the wait.
engine::Routine LoadScene::FadeAndLoad(std::string sceneName) {
    _fadeDirection = 1;
    co_await engine::WaitForSeconds{FadeTime};
    if (engine::SceneManager::LoadScene(sceneName)) co_return;
    // Not in the build list: uncover the scene that stays, and say why.
    _fadeDirection = -1;
    if (LoadingManager* manager = LoadingManager::Instance()) manager->ShowLoadError(sceneName);
}

void LoadScene::AdvanceFade(float deltaTime) {
    // With FadeTime 1, a pass of 0.02 s moves the opacity by 0.02; the clamp ends the fade at 0 or
    // 1.
    _alpha = std::clamp(_alpha + static_cast<float>(_fadeDirection) * FadeTime * deltaTime, 0.f, 1.f);
}

void LoadScene::OnGUI() {
    AdvanceFade(engine::Time::deltaTime());
    if (_alpha <= 0.f) return;
    // Colour and depth are shared GUI state, so both are put back below for whatever draws next.
    const engine::Color previous = engine::ui::GUI::color;
    const int previousDepth = engine::ui::GUI::depth;
    engine::ui::GUI::color = FadingTexture ? engine::Color(1, 1, 1, _alpha) : engine::Color(0, 0, 0, _alpha);
    engine::ui::GUI::depth = drawDepth;
    engine::ui::GUI::DrawTexture(
        engine::Rect(0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())),
        FadingTexture);
    engine::ui::GUI::color = previous;
    engine::ui::GUI::depth = previousDepth;
}

}  // namespace game
