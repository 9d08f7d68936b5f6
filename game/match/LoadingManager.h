#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// Loads scenes behind the loading screen and reports each finished load on
// the bus. Lives from the first scene to the end of the run. A scene that
// cannot be loaded (not in the build list) takes the loading screen away
// again and shows the player why, for `m_errorSeconds`; the scene that was
// up stays, so the game goes on from there.
class LoadingManager : public engine::Component {
public:
    // Authored: the loading screen.
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::GraphicRaycaster> m_graphicRaycaster;
    engine::Ref<engine::ui::Slider> m_slider;
    // Authored: the notice for a failed load (shown only then) and its label.
    engine::Ref<engine::GameObject> m_errorPanel;
    engine::Ref<engine::ui::Text> m_errorLabel;
    float m_errorSeconds = 5.f;  // real seconds
    // Set when the loaded scene is ready (its LoadingHider, or ScriptsComplate).
    bool m_canContinue = false;

    // The one manager of the loaded scenes, looked up again whenever the cached one is gone.
    static LoadingManager* Instance();

    void Awake() override;

    void LoadMenuScene();
    void LoadGameScene();
    void LoadScene(std::string sceneName);
    void ScriptsComplate() { m_canContinue = true; }

    // Tells the player that `sceneName` could not be loaded.
    void ShowLoadError(const std::string& sceneName);
    // The last failure's message, "" when none has happened.
    const std::string& lastError() const { return m_lastError; }
    static std::string LoadErrorText(const std::string& sceneName);

private:
    void LoadByBuildIndex(int index);
    engine::Routine LoadRoutine(std::string sceneName);
    engine::Routine HideErrorLater(int serial);
    std::string m_lastError;
    int m_loadsRunning = 0;  // loads of scenes in the build list, until their screen goes
    int m_errorSerial = 0;   // the newest notice; an older one's timer leaves it up
    static inline engine::Ref<LoadingManager> s_instance;
};

}  // namespace game
