#include "content/hud/MenuOverlays.h"

#include "content/hud/HelpOverlay.h"
#include "content/hud/OverlayStack.h"
#include "content/hud/SettingsScreen.h"
#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFocusNavigator.h"
#include "game/feedback/VibrationManager.h"
#include "game/match/AnalyticsHelper.h"

namespace content {

using namespace engine;

namespace {

// Escape (or Start) closes the newest screen. While one is open the menu's
// own keyboard and pad navigation rests, so the keys do not also move the
// focus or go Back behind it; it wakes a frame after the last one closed.
class MenuOverlayKeys : public Component {
public:
    void Start() override {
        for (ui::UIFocusNavigator* n : FindObjectsOfType<ui::UIFocusNavigator>()) m_navigators.emplace_back(n);
    }
    void Update() override {
        OverlayStack* stack = GetComponent<OverlayStack>();
        if (!stack) return;
        const bool open = stack->anyOpen();
        for (auto& ref : m_navigators)
            if (ui::UIFocusNavigator* n = ref.get(); n && n->enabled() == open) n->SetEnabled(!open);
        if (open && OverlayStack::BackPressed()) stack->CloseTop();
    }

private:
    std::vector<Ref<ui::UIFocusNavigator>> m_navigators;
};

ui::Button* CornerButton(GameObject* canvas, const char* name, const char* label, float right, const Color& color) {
    ui::Button* button = art::MakeButton(canvas, name, label, color);
    art::Layout(button->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-right, -20}, {170, art::kTouchTarget});
    if (auto* text = button->GetComponentInChildren<ui::Text>()) text->fontSize = 24;
    return button;
}

}  // namespace

void BuildMenuOverlays() {
    art::EnsureAssets();
    Runtime::Get().BeginDeferredAwake();
    GameObject* canvas = engine::CreateObject("MenuOverlays");
    art::MakeOverlayCanvas(canvas, 30);
    engine::AddComponent<OverlayStack>(canvas);
    engine::AddComponent<MenuOverlayKeys>(canvas);

    const Color kButton(0.25f, 0.28f, 0.36f, 0.92f);
    ui::Button* settingsButton = CornerButton(canvas, "SettingsButton", "Settings", 400, kButton);
    ui::Button* helpButton = CornerButton(canvas, "HelpButton", "Help", 210, kButton);
    // Where the program cannot end itself (a browser's page) there is no Quit; the page's full-screen button sits
    // there.
    ui::Button* quitButton = Application::canQuit()
                                 ? CornerButton(canvas, "QuitButton", "Quit", 20, Color(0.55f, 0.2f, 0.2f, 0.92f))
                                 : nullptr;

    BuildFpsLabel(canvas, FpsPlace::TopLeft);
    Ref<GameObject> settings(BuildSettingsScreen(canvas));
    Ref<GameObject> help(BuildHelpOverlay(canvas, /*inMatch=*/false));
    settingsButton->onClick.AddListener([settings] {
        if (OverlayStack* s = OverlayStack::Current()) s->Open(settings.get());
    });
    helpButton->onClick.AddListener([help] {
        if (OverlayStack* s = OverlayStack::Current()) s->Open(help.get());
    });
    if (quitButton) quitButton->onClick.AddListener([] { Application::Quit(); });

    // The vibration switch and the attribution hook live for the whole run:
    // made with the first menu (a later menu's attribution object removes itself).
    if (!FindObjectOfType<game::VibrationManager>())
        engine::AddComponent<game::VibrationManager>(engine::CreateObject("Vibration"));
    engine::AddComponent<game::AnalyticsHelper>(engine::CreateObject("Analytics"));
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
