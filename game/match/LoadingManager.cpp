/*
 * Runs scene loads in coroutines behind a loading screen that stays up until the new scene says it
 * is ready. The menu events give build indices, which are turned into scene names so that these
 * loads take one path. That path shows the screen, follows the load's progress, waits for the
 * ready flag and a physics step, then hides the screen and raises the level-loaded event. A
 * refused load ends in a timed error notice instead, which other code can also raise directly.
 */
#include "game/match/LoadingManager.h"

#include <string>

#include "engine/core/GameObjectCalls.h"
#include "engine/core/Log.h"
#include "engine/core/SceneQueries.h"
#include "engine/platform/SceneManager.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace game {

LoadingManager* LoadingManager::Instance() {
    if (!s_instance) s_instance = engine::Ref<LoadingManager>(engine::FindObjectOfType<LoadingManager>());
    return s_instance.get();
}

void LoadingManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    // Raised by the menus through the UI relay; kept for the whole run.
    EventHandler::RegisterEvent(EVENTS::LoadGameScene, this, &LoadingManager::LoadGameScene);
    EventHandler::RegisterEvent(EVENTS::LoadMenuScene, this, &LoadingManager::LoadMenuScene);
}

void LoadingManager::LoadMenuScene() { LoadByBuildIndex(1); }
void LoadingManager::LoadGameScene() { LoadByBuildIndex(2); }

void LoadingManager::LoadByBuildIndex(int index) {
    std::string path = engine::SceneManager::GetScenePathByBuildIndex(index);
    if (path.empty()) {
        engine::Log::Error("no scene at build index {}", index);
        ShowLoadError("build index " + std::to_string(index));
        return;
    }
    LoadScene(engine::SceneManager::FileNameWithoutExtension(path));
}

void LoadingManager::LoadScene(std::string sceneName) { StartCoroutine(LoadRoutine(std::move(sceneName))); }

static void ShowLoadingScreen(LoadingManager& m, bool visible) {
    if (auto* canvas = m.m_canvas.get()) canvas->SetEnabled(visible);
    if (auto* raycaster = m.m_graphicRaycaster.get()) raycaster->SetEnabled(visible);
}

static void SetProgress(LoadingManager& m, float value) {
    if (auto* slider = m.m_slider.get()) slider->SetValue(value);
}

std::string LoadingManager::LoadErrorText(const std::string& sceneName) {
    return "Could not load \"" + sceneName + "\": it is not part of this game.";
}

void LoadingManager::ShowLoadError(const std::string& sceneName) {
    // Stored before the widgets are touched, so lastError() has the text even with no label or
    // panel set.
    m_lastError = LoadErrorText(sceneName);
    if (engine::ui::Text* label = m_errorLabel.get()) label->text = m_lastError;
    if (engine::GameObject* panel = m_errorPanel.get()) engine::SetActive(panel, true);
    // Each notice takes a new serial. With 5 s notices raised at 0 s and 3 s, the first timer
    // wakes at 5 s holding 1 while the serial is 2 and does nothing; the second hides the panel at
    // 8 s.
    StartCoroutine(HideErrorLater(++m_errorSerial));
}

// Real time: a notice read during a pause must still go away.
engine::Routine LoadingManager::HideErrorLater(int serial) {
    co_await engine::WaitForSecondsRealtime{m_errorSeconds};
    if (serial != m_errorSerial) co_return;
    if (engine::GameObject* panel = m_errorPanel.get()) engine::SetActive(panel, false);
}

engine::Routine LoadingManager::LoadRoutine(std::string sceneName) {
    ShowLoadingScreen(*this, true);
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    if (!load) {
        // Not in the build list (logged by the scene manager): nothing will
        // replace the scene that is up, so the screen must not wait for one,
        // unless another load still runs behind it.
        if (m_loadsRunning == 0) ShowLoadingScreen(*this, false);
        ShowLoadError(sceneName);
        co_return;
    }
    // Counted only once the load was accepted, so a refused one has nothing to take back.
    ++m_loadsRunning;
    SetProgress(*this, 0.f);
    while (!load->isDone()) {
        SetProgress(*this, load->progress());
        co_await engine::NextFrame{};
    }
    // The loop can end before a final progress value is shown, so the bar is filled here.
    SetProgress(*this, 1.f);
    while (!m_canContinue) co_await engine::NextFrame{};
    co_await engine::WaitForFixedUpdate{};
    // Used up here; left set, it would let the next load pass the wait above before its scene was
    // ready.
    m_canContinue = false;
    --m_loadsRunning;
    ShowLoadingScreen(*this, false);
    co_await engine::WaitForFixedUpdate{};
    engine::Log::Info("---END LOADING-");
    EventHandler::ExecuteEvent(EVENTS::ON_LEVEL_LOADED);
}

}  // namespace game
