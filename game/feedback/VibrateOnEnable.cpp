/*
 * Vibrates with the database's explosion force whenever the component is enabled; a missing
 * manager or database counts as force 0, which means no vibration.
 */
#include "game/feedback/VibrateOnEnable.h"

#include "game/feedback/VibrationManager.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void VibrateOnEnable::OnEnable() {
    DatabaseManager* db = DatabaseManager::Find(m_databaseManager);
    const int force = db && db->Database ? db->Database->ExplosionVibrateForce : 0;
    if (force <= 0) return;
    if (VibrationManager* vibration = VibrationManager::Instance()) vibration->Vibrate(force);
}

}  // namespace game
