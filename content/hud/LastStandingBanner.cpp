#include "content/hud/LastStandingBanner.h"

#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ai/AISystem.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"

namespace content {

using namespace engine;
using game::GameplayManager;

namespace {

// Ends the running match now, through the timer's own end.
void EndMatchNow() {
    if (GameplayManager::state != GameplayManager::State::Started) return;
    if (GameplayManager* match = GameplayManager::Instance()) match->EndGame();
}

// Shows the banner while the match runs and every bot that took part is down.
class LastStandingWatch : public Component {
public:
    Ref<GameObject> banner;

    void Awake() override {
        game::EventHandler::RegisterEvent(game::EVENTS::START_GAME_EVENT, this, &LastStandingWatch::OnStartGame);
    }
    void OnDestroy() override {
        game::EventHandler::UnregisterEvent(game::EVENTS::START_GAME_EVENT, this, &LastStandingWatch::OnStartGame);
    }
    void OnStartGame() { m_sawBots = false; }

    void Update() override {
        const bool running = GameplayManager::state == GameplayManager::State::Started;
        int live = 0;
        if (running)
            if (game::AISystem* roster = this->roster()) live = roster->LiveBots();
        // A match that never had a bot (an empty arena) has nobody to outlast.
        if (live > 0) m_sawBots = true;
        const bool show = running && m_sawBots && live == 0;
        if (GameObject* b = banner.get(); b && engine::ActiveSelf(b) != show) engine::SetActive(b, show);
        if (show && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter))) EndMatchNow();
    }

private:
    game::AISystem* roster() {
        if (!m_roster) m_roster = Ref<game::AISystem>(FindObjectOfType<game::AISystem>());
        return m_roster.get();
    }

    Ref<game::AISystem> m_roster;
    bool m_sawBots = false;
};

}  // namespace

GameObject* BuildLastStandingBanner() {
    GameObject* canvas = engine::CreateObject("LastStandingHud");
    // Over the touch controls (20), so a tap on the button is the button's.
    art::MakeOverlayCanvas(canvas, 22);

    ui::Image* plate =
        art::MakeImage(canvas, "LastStandingBanner", art::sprite("UISprite"), Color(0.05f, 0.06f, 0.08f, 0.8f));
    // Under the timer, clear of the player panel and the minimap at 844x390.
    art::Layout(plate->gameObject(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -92}, {460, 180});
    plate->raycastTarget = false;
    ui::Text* title =
        art::MakeText(plate->gameObject(), "Title", "last one standing", 34, Color(1.f, 0.82f, 0.3f, 1.f), true);
    art::Layout(title->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {-20, 52});
    engine::AddComponent<ui::Shadow>(title->gameObject());
    ui::Text* hint = art::MakeText(plate->gameObject(), "Hint", "Every bot is down.", 20, Color::white(), false);
    art::Layout(hint->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -58}, {-20, 28});

    ui::Button* end =
        art::MakeButton(plate->gameObject(), "EndMatchButton", "END MATCH (Enter)", Color(0.93f, 0.45f, 0.13f, 1.f));
    art::Layout(end->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 8}, {320, art::kTouchTarget});
    end->onClick.AddListener([] { EndMatchNow(); });

    engine::AddComponent<LastStandingWatch>(canvas)->banner = Ref<GameObject>(plate->gameObject());
    engine::SetActive(plate->gameObject(), false);
    return canvas;
}

}  // namespace content
