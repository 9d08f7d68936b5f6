/*
 * Writes how the match ended for the player, driven by three events: spawn, death and end of
 * match. A spawn moves the death subscription to the new player's health and clears the text.
 * Death and match end then fill it in, with the death flag keeping the end of the match from
 * overwriting a death.
 */
#include "content/hud/KilledByLabel.h"

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Text.h"
#include "game/ai/AISystem.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/match/GameplayManager.h"

#include <algorithm>

namespace content {

using game::EventHandler;
using game::EVENTS;

void KilledByLabel::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::SPAWN_PLAYER, this, &KilledByLabel::OnSpawnPlayer);
    EventHandler::RegisterEvent(EVENTS::END_GAME_EVENT, this, &KilledByLabel::OnEndGame);
}

void KilledByLabel::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::SPAWN_PLAYER, this, &KilledByLabel::OnSpawnPlayer);
    EventHandler::UnregisterEvent(EVENTS::END_GAME_EVENT, this, &KilledByLabel::OnEndGame);
    Unsubscribe();
}

std::string KilledByLabel::Clock(float seconds) {
    // Fractions are dropped and negative time counts as zero: 27.9 gives 0:27 and 245 gives 4:05.
    const int whole = std::max(0, static_cast<int>(seconds));
    const int s = whole % 60;
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

namespace {
const engine::Color kDiedColour(0.95f, 0.45f, 0.35f, 1.f);
const engine::Color kSurvivedColour(0.45f, 0.9f, 0.5f, 1.f);

float ElapsedSeconds() {
    const game::GameplayManager* match = game::GameplayManager::Instance();
    return match ? match->ElapsedSeconds() : 0.f;
}
}  // namespace

void KilledByLabel::OnEndGame() {
    auto* text = label.get();
    // Without a tracked player there is nobody to call a survivor, and after a death the text must
    // stay.
    if (!text || !m_health || m_died) return;
    text->text = "Survived to the end";
    text->color = kSurvivedColour;
}

void KilledByLabel::Unsubscribe() {
    if (auto* hp = m_health.get()) hp->OnDie.Remove(this, &KilledByLabel::OnPlayerDie);
    m_health = {};
}

void KilledByLabel::OnSpawnPlayer(engine::GameObject* player) {
    // Drops the previous player's health first, so an earlier body can no longer report a death
    // here.
    Unsubscribe();
    m_died = false;
    if (auto* text = label.get()) text->text.clear();
    if (!player) return;
    if (auto* hp = engine::GetComponentInChildren<TopDownShooter::HitPoint>(player, true)) {
        hp->OnDie.Add(this, &KilledByLabel::OnPlayerDie);
        m_health = engine::Ref<TopDownShooter::HitPoint>(hp);
    }
}

// Only a bot of the roster is named: a barrel or the player's own blast is not a killer.
void KilledByLabel::OnPlayerDie(std::string killerId) {
    // Set before the label check, so the death is remembered even when there is no label to write
    // to.
    m_died = true;
    auto* text = label.get();
    if (!text) return;
    auto* roster = engine::FindObjectOfType<game::AISystem>();
    const bool bot = roster && !killerId.empty() && roster->FindAI(killerId);
    const std::string at = " at " + Clock(ElapsedSeconds());
    text->text = bot ? "Killed by " + killerId + at : "Died" + at;
    text->color = kDiedColour;
}

}  // namespace content
