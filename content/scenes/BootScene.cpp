#include "content/art/SceneArt.h"
#include "content/scenes/SceneBuilders.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "game/match/GameInit.h"
#include "game/match/LoadingManager.h"

namespace content {

using namespace engine;

// The loading screen's look: a dark full-screen panel (it also keeps the
// pointer off whatever loads behind it), the game's name, and the progress
// bar with its fill and a percentage.
static void DressLoadingScreen(GameObject* canvasObject, GameObject* bar, ui::Slider* slider) {
    art::MakeOverlayCanvas(canvasObject, canvasObject->GetComponent<ui::Canvas>()->sortingOrder);
    ui::Image* panel =
        art::MakeImage(canvasObject, "Background", art::sprite("Square"), Color(0.07f, 0.08f, 0.11f, 1.f));
    panel->rectTransform()->Stretch();
    ui::Text* title = art::MakeText(canvasObject, "Title", "TOP-DOWN SHOOTER", 56, Color(0.95f, 0.62f, 0.2f), true);
    art::Layout(title->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {900, 80});
    ui::Text* loading = art::MakeText(canvasObject, "LoadingLabel", "Loading", 24, Color(0.8f, 0.82f, 0.86f), false);
    art::Layout(loading->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0, 150}, {400, 36});

    art::Layout(bar, {0.5f, 0.f}, {0.5f, 0.f}, {0.5f, 0.f}, {0, 110}, {640, 22});
    ui::Image* track = art::MakeImage(bar, "Track", art::sprite("UISprite"), Color(0.2f, 0.22f, 0.27f, 1.f));
    track->rectTransform()->Stretch();
    GameObject* area = art::Child(bar, "Fill Area");
    art::Layout(area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
    ui::Image* fill = art::MakeImage(area, "Fill", art::sprite("UISprite"), Color(0.95f, 0.62f, 0.2f, 1.f));
    art::Layout(fill->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    slider->fillRect = Ref<ui::RectTransform>(fill->rectTransform());
    slider->interactable = false;  // it shows progress; nobody drags it
    slider->colors.disabledColor = Color::white();
    ui::Text* percent = art::MakeText(bar, "Percent", "0%", 18, Color::white(), true);
    art::Layout(percent->gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0.5f}, {16, 0}, {90, 30});
    percent->alignment = ui::TextAnchor::MiddleLeft;
    Ref<ui::Text> label(percent);
    slider->onValueChanged.AddListener([label](float v) {
        if (ui::Text* t = label.get()) t->text = std::to_string(static_cast<int>(v * 100.f + 0.5f)) + "%";
    });
    // Drawn after the panel.
    bar->transform()->SetAsLastSibling();
}

// The notice for a scene that could not be loaded: a plate near the top,
// below the row of corner buttons (over the title rather than a control),
// above every screen, and leaving the pointer to the screen under it.
static void BuildLoadErrorNotice(GameObject* root, game::LoadingManager* manager) {
    GameObject* canvasObject = art::Child(root, "LoadErrorCanvas");
    art::MakeOverlayCanvas(canvasObject, 1001);
    canvasObject->GetComponent<ui::GraphicRaycaster>()->SetEnabled(false);
    GameObject* panel = art::Child(canvasObject, "LoadErrorPanel");
    art::Layout(panel, {0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0, -116}, {900, 60});
    art::MakeImage(panel, "Plate", art::sprite("UISprite"), Color(0.45f, 0.09f, 0.08f, 1.f))
        ->rectTransform()
        ->Stretch();
    ui::Text* label = art::MakeText(panel, "Message", "", 22, Color::white(), true);
    label->rectTransform()->Stretch();
    label->alignment = ui::TextAnchor::MiddleCenter;
    manager->m_errorPanel = Ref<GameObject>(panel);
    manager->m_errorLabel = Ref<ui::Text>(label);
    panel->SetActive(false);
}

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
    DressLoadingScreen(canvasObject, bar, slider);
    BuildLoadErrorNotice(root, manager);
    // Pointer input for every screen of the run lives with the loading manager.
    root->AddComponent<ui::EventSystem>();
    // The screen shows only while a scene loads.
    canvas->SetEnabled(false);
    raycaster->SetEnabled(false);
}

void BuildBootScene(SceneBuild& build) {
    build.AddStep("loading manager", BuildLoadingManager);
    build.AddStep("starter", [] { GameObject::Create("GameInit")->AddComponent<game::GameInit>(); });
}

}  // namespace content
