/*
 * Follows one player's health at a time and writes the killer's name when that player dies. Each
 * spawn moves the subscription to the new player and clears the old text; disabling the component
 * drops both the spawn event and the health subscription.
 */
#include "content/hud/KilledByLabel.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/ai/AISystem.h"
#include "game/combat/HitPoint.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"

namespace content {

using game::EventHandler;
using game::EVENTS;

void KilledByLabel::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::SPAWN_PLAYER, this, &KilledByLabel::OnSpawnPlayer);
}

void KilledByLabel::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::SPAWN_PLAYER, this, &KilledByLabel::OnSpawnPlayer);
    Unsubscribe();
}

void KilledByLabel::Unsubscribe() {
    if (auto* hp = m_health.get()) hp->OnDie.Remove(this, &KilledByLabel::OnPlayerDie);
    m_health = {};
}

void KilledByLabel::OnSpawnPlayer(engine::GameObject* player) {
    // Drops the previous player first, so a respawn never leaves two subscriptions behind.
    Unsubscribe();
    if (auto* text = label.get()) text->text.clear();
    if (!player) return;
    if (auto* hp = player->GetComponentInChildren<TopDownShooter::HitPoint>(true)) {
        hp->OnDie.Add(this, &KilledByLabel::OnPlayerDie);
        m_health = engine::Ref<TopDownShooter::HitPoint>(hp);
    }
}

// Only a bot of the roster is named: a barrel or the player's own blast is not a killer.
void KilledByLabel::OnPlayerDie(std::string killerId) {
    auto* text = label.get();
    if (!text) return;
    auto* roster = engine::FindObjectOfType<game::AISystem>();
    // An id missing from the roster, an empty id or a scene without an AISystem all leave the line
    // empty.
    const bool bot = roster && !killerId.empty() && roster->FindAI(killerId);
    text->text = bot ? "Killed by " + killerId : "";
}

}  // namespace content
