/*
 * Builds the jetpack fuel plate and the component that decides when it is visible. The spawn event
 * supplies the player's movement controller, which is passed on to HelpUI and then read back from
 * it every frame. A change in the fuel value restarts a timer, and the plate stays up until that
 * timer runs out. Both components sit on the canvas, not on the plate, so hiding the plate does
 * not stop the updates that must show it again.
 */
#include "content/hud/FuelGauge.h"

#include "content/art/SceneArt.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Time.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/character/MovementCharacterController.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/HelpUI.h"

namespace content {

using namespace engine;

namespace {

constexpr float kShowSeconds = 1.5f;

// Hands the spawned player to the fuel display and shows the gauge while the fuel changes.
class FuelGaugeVisibility : public Component {
public:
    Ref<game::HelpUI> help;
    Ref<GameObject> gauge;
    void Awake() override {
        game::EventHandler::RegisterEvent(game::EVENTS::SPAWN_PLAYER, this, &FuelGaugeVisibility::OnSpawnPlayer);
    }
    void OnDestroy() override {
        game::EventHandler::UnregisterEvent(game::EVENTS::SPAWN_PLAYER, this, &FuelGaugeVisibility::OnSpawnPlayer);
    }
    // Takes the new player's fuel as the starting value, so a spawn with a full tank does not
    // count as a change and flash the gauge. A null player clears the reference, which keeps the
    // gauge hidden.
    void OnSpawnPlayer(GameObject* player) {
        auto* move = player ? engine::GetComponent<TopDownShooter::MovementCharacterController>(player) : nullptr;
        if (game::HelpUI* h = help.get()) h->Player = Ref<TopDownShooter::MovementCharacterController>(move);
        m_lastFuel = move ? move->JetPackFuel : 0.f;
    }
    void Update() override {
        game::HelpUI* h = help.get();
        GameObject* g = gauge.get();
        if (!h || !g) return;
        auto* move = h->Player.get();
        m_sinceChange += Time::deltaTime();
        // Any difference counts, burning or refilling alike. If the last change was 1.4 s ago the
        // gauge is still up; from 1.5 s on it is hidden.
        if (move && move->JetPackFuel != m_lastFuel) {
            m_lastFuel = move->JetPackFuel;
            m_sinceChange = 0.f;
        }
        const bool show = move && m_sinceChange < kShowSeconds;
        // Compared first so that SetActive runs only when the state flips, not every frame.
        if (engine::ActiveSelf(g) != show) engine::SetActive(g, show);
    }

private:
    float m_lastFuel = 0.f;
    // Starts at the limit, so the gauge is hidden until the fuel first changes.
    float m_sinceChange = kShowSeconds;
};

}  // namespace

void BuildFuelGauge(GameObject* canvas) {
    ui::Image* plate = art::MakeImage(canvas, "FuelGauge", art::sprite("UISprite"), Color(0.05f, 0.06f, 0.08f, 0.7f));
    // Above the weapon bar that runs along the bottom.
    art::Layout(plate->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 96}, {260, 54});
    plate->raycastTarget = false;
    ui::Text* caption =
        art::MakeText(plate->gameObject(), "Caption", "JETPACK FUEL", 18, Color(1.f, 0.7f, 0.35f), true);
    art::Layout(caption->gameObject(), {0, 0}, {0.65f, 1}, {0, 0.5f}, {14, 0}, {-14, 0});
    caption->alignment = ui::TextAnchor::MiddleLeft;
    ui::Text* value = art::MakeText(plate->gameObject(), "Fuel", "0", 30, Color::white(), true);
    art::Layout(value->gameObject(), {0.65f, 0}, {1, 1}, {1, 0.5f}, {-14, 0}, {-14, 0});
    value->alignment = ui::TextAnchor::MiddleRight;
    engine::AddComponent<ui::Shadow>(value->gameObject());

    auto* help = engine::AddComponent<game::HelpUI>(canvas);
    help->JetPackFuel = Ref<ui::Text>(value);
    // No fader: in a match Escape pauses instead of leaving for another scene.
    auto* visibility = engine::AddComponent<FuelGaugeVisibility>(canvas);
    visibility->help = Ref<game::HelpUI>(help);
    visibility->gauge = Ref<GameObject>(plate->gameObject());
    engine::SetActive(plate->gameObject(), false);
}

}  // namespace content
