#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"

namespace game {

// Loads scenes behind the loading screen and reports each finished load on
// the bus. Lives from the first scene to the end of the run.
class LoadingManager : public engine::Component {
public:
    // Authored: the loading screen.
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::GraphicRaycaster> m_graphicRaycaster;
    engine::Ref<engine::ui::Slider> m_slider;
    // Set when the loaded scene is ready (its LoadingHider, or ScriptsComplate).
    bool m_canContinue = false;

    // The one manager of the loaded scenes, looked up again whenever the cached one is gone.
    static LoadingManager* Instance();

    void Awake() override;

    void LoadMenuScene();
    void LoadGameScene();
    void LoadScene(std::string sceneName);
    void ScriptsComplate() { m_canContinue = true; }

private:
    void LoadByBuildIndex(int index);
    engine::Routine LoadRoutine(std::string sceneName);
    static inline engine::Ref<LoadingManager> s_instance;
};

}  // namespace game
