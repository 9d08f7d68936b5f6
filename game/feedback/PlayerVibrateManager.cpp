/*
 * Feeds the hit and death events of one Health into a shared vibration path. Awake subscribes and
 * OnDestroy removes the same two handlers; each handler passes on only whether it was a death, and
 * VibrateFor then picks a force and hands it to the VibrationManager if there is one.
 */
#include "game/feedback/PlayerVibrateManager.h"

#include "game/core/Health.h"
#include "game/feedback/VibrationManager.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void PlayerVibrateManager::Awake() {
    if (TopDownShooter::Health* hp = m_hitPoint.get()) {
        hp->OnHit.Add(this, &PlayerVibrateManager::OnHit);
        hp->OnDie.Add(this, &PlayerVibrateManager::OnDie);
    }
}

void PlayerVibrateManager::OnDestroy() {
    if (TopDownShooter::Health* hp = m_hitPoint.get()) {
        hp->OnHit.Remove(this, &PlayerVibrateManager::OnHit);
        hp->OnDie.Remove(this, &PlayerVibrateManager::OnDie);
    }
}

void PlayerVibrateManager::OnHit(int) { VibrateFor(false); }
void PlayerVibrateManager::OnDie(std::string) { VibrateFor(true); }

void PlayerVibrateManager::VibrateFor(bool death) {
    DatabaseManager* db = DatabaseManager::Find(m_databaseManager);
    if (!db || !db->Database) return;
    const Database& d = *db->Database;
    // The force is read anew at each event; a bot's death, for example, takes BotDieVibrateForce.
    const int force = m_isBot ? (death ? d.BotDieVibrateForce : d.BotHitVibrateForce)
                              : (death ? d.PlayerDieVibrateForce : d.PlayerHitVibrateForce);
    // A force of zero or less means no vibration.
    if (force <= 0) return;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->Vibrate(force);
}

}  // namespace game
