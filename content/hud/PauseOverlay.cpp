#include "content/hud/PauseOverlay.h"

#include "content/hud/HelpOverlay.h"
#include "content/hud/OverlayStack.h"
#include "content/hud/OverlayWidgets.h"
#include "content/hud/SettingsScreen.h"
#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessenger.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/ActivateObjectByEventBool.h"
#include "game/match/GameplayManager.h"

namespace content {

using namespace engine;
using game::GameplayManager;

namespace {

bool MatchRunningOrPaused() {
    return GameplayManager::state == GameplayManager::State::Started ||
           GameplayManager::state == GameplayManager::State::Paused;
}

// Asks the match to pause or resume; before the start and after the end
// there is nothing to pause (a toggle there would restart a finished match).
void TogglePause() {
    if (MatchRunningOrPaused()) ui::UIMessenger::Send(game::EVENTS::UI_PAUSE_GAME_EVENT);
}

// Escape and Start close the newest screen, else pause or resume. Resuming
// closes whatever the pause opened.
class PauseController : public Component {
public:
    Ref<GameObject> pauseButton;
    void Awake() override {
        game::EventHandler::RegisterEvent(game::EVENTS::PAUSE_GAME_EVENT, this, &PauseController::OnPause);
    }
    void OnDestroy() override {
        game::EventHandler::UnregisterEvent(game::EVENTS::PAUSE_GAME_EVENT, this, &PauseController::OnPause);
    }
    void OnPause(bool paused) {
        if (!paused)
            if (OverlayStack* stack = GetComponent<OverlayStack>()) stack->CloseAll();
    }
    void Update() override {
        if (GameObject* button = pauseButton.get(); button && engine::ActiveSelf(button) != MatchRunningOrPaused())
            engine::SetActive(button, MatchRunningOrPaused());
        if (!OverlayStack::BackPressed()) return;
        if (OverlayStack* stack = GetComponent<OverlayStack>(); stack && stack->CloseTop()) return;
        TogglePause();
    }
};

}  // namespace

void BuildPauseOverlay() {
    art::EnsureAssets();
    Runtime::Get().BeginDeferredAwake();
    GameObject* canvas = engine::CreateObject("PauseOverlay");
    art::MakeOverlayCanvas(canvas, 40);
    engine::AddComponent<OverlayStack>(canvas);

    ui::Button* pauseButton = art::MakeButton(canvas, "PauseButton", "II", Color(0.2f, 0.23f, 0.3f, 0.85f));
    // Right of the timer, a fingertip wide.
    art::Layout(pauseButton->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 1}, {106, -16},
                {art::kTouchTarget, art::kTouchTarget});
    pauseButton->onClick.AddListener([] {
        // Aiming at a bot under the button and letting go of both buttons is
        // part of the fight: a click with the fire button held or let go with it does not pause.
        if (Input::GetMouseButton(1) || Input::GetMouseButtonUp(1)) return;
        TogglePause();
    });

    GameObject* panel = art::Child(canvas, "PauseScreen");
    engine::GetComponent<ui::RectTransform>(panel)->Stretch();
    overlay::Backdrop(panel, "Dim");
    GameObject* box = overlay::Box(panel, "PauseBox", "PAUSED", {460, 500});

    BuildFpsLabel(canvas, FpsPlace::BottomRight);
    GameObject* settings = BuildSettingsScreen(canvas);
    GameObject* help = BuildHelpOverlay(canvas, /*inMatch=*/true);
    Ref<GameObject> settingsRef(settings), helpRef(help);

    const Color kButton(0.3f, 0.34f, 0.42f);
    // Resume is the way back, as Escape; every button a finger high.
    const Vector2 size{320, art::kTouchTarget};
    overlay::BoxButton(box, "ResumeButton", "Resume", {0, -92}, size, Color(0.93f, 0.45f, 0.13f))
        ->onClick.AddListener([] { TogglePause(); });
    overlay::BoxButton(box, "SettingsButton", "Settings", {0, -188}, size, kButton)->onClick.AddListener([settingsRef] {
        if (OverlayStack* s = OverlayStack::Current()) s->Open(settingsRef.get());
    });
    overlay::BoxButton(box, "ControlsButton", "Controls", {0, -284}, size, kButton)->onClick.AddListener([helpRef] {
        if (OverlayStack* s = OverlayStack::Current()) s->Open(helpRef.get());
    });
    overlay::BoxButton(box, "LeaveButton", "Leave match", {0, -380}, size, Color(0.55f, 0.2f, 0.2f))
        ->onClick.AddListener([] { ui::UIMessenger::Send(game::EVENTS::LoadMenuScene); });

    // The listener sits on the canvas: the hidden screen would not hear the event.
    auto* show = engine::AddComponent<game::ActivateObjectByEventBool>(canvas);
    show->EventName = game::EVENTS::PAUSE_GAME_EVENT;
    show->Target = Ref<GameObject>(panel);
    engine::SetActive(panel, false);
    engine::AddComponent<PauseController>(canvas)->pauseButton = Ref<GameObject>(pauseButton->gameObject());
    Runtime::Get().EndDeferredAwake();
}

}  // namespace content
