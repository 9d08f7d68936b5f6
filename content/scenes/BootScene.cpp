#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "game/match/GameInit.h"
#include "game/match/LoadingManager.h"

namespace content {

using namespace engine;

// The first scene: the loading manager with its loading screen (kept for the
// whole run) and the starter that asks for the menu.
static void BuildLoadingManager() {
    GameObject* root = GameObject::Create("LoadingManager");
    GameObject* canvasObject = GameObject::Create("LoadingCanvas");
    canvasObject->transform()->SetParent(root->transform(), false);
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 1000;  // above every other screen
    auto* raycaster = canvasObject->AddComponent<ui::GraphicRaycaster>();
    GameObject* bar = GameObject::Create("ProgressBar");
    bar->transform()->SetParent(canvasObject->transform(), false);
    auto* slider = bar->AddComponent<ui::Slider>();

    auto* manager = root->AddComponent<game::LoadingManager>();
    manager->m_canvas = Ref<ui::Canvas>(canvas);
    manager->m_graphicRaycaster = Ref<ui::GraphicRaycaster>(raycaster);
    manager->m_slider = Ref<ui::Slider>(slider);
    // The screen shows only while a scene loads.
    canvas->SetEnabled(false);
    raycaster->SetEnabled(false);
}

void BuildBootScene(SceneBuild& build) {
    build.AddStep("loading manager", BuildLoadingManager);
    build.AddStep("starter", [] { GameObject::Create("GameInit")->AddComponent<game::GameInit>(); });
}

}  // namespace content
