/*
 * Carries two streams of notifications away from the character. Awake subscribes to the child
 * health component and to the experience event; the two handlers then hand what arrives to the
 * database manager or to the mirrored health value. OnDestroy takes back whichever subscriptions
 * Awake made.
 */
#include "game/progression/PlayerSessionDataManager.h"

#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/progression/DatabaseManager.h"

#include "game/core/Health.h"

namespace game {

PlayerSessionDataManager::~PlayerSessionDataManager() = default;

DataValue<MinMaxStruct>& PlayerSessionDataManager::CurrentHp() {
    if (!m_currentHp) m_currentHp = std::make_unique<DataValue<MinMaxStruct>>(EVENTS::ON_CHANGE_PLAYER_HP_SLIDER);
    return *m_currentHp;
}

void PlayerSessionDataManager::Awake() {
    if (auto* hitPoint = GetComponentInChildren<TopDownShooter::Health>(true)) {
        hitPoint->OnChangeHitPoint.Add(this, &PlayerSessionDataManager::OnChangeHitPoint);
        m_hitPoint = hitPoint;
    }
    EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, this, &PlayerSessionDataManager::OnGetExp);
    m_registered = true;
}

void PlayerSessionDataManager::OnDestroy() {
    // Empty when Awake found no health component; there is then nothing to remove.
    if (auto* hitPoint = m_hitPoint.get())
        hitPoint->OnChangeHitPoint.Remove(this, &PlayerSessionDataManager::OnChangeHitPoint);
    if (m_registered) EventHandler::UnregisterEvent(EVENTS::GET_EXP_EVENT, this, &PlayerSessionDataManager::OnGetExp);
    m_registered = false;
}

void PlayerSessionDataManager::OnGetExp(ExperienceType type, int count, std::string playerId) {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    // The event carries gains of other earners too, so the id is compared before the profile is
    // touched.
    if (!manager || playerId != manager->Username().Value()) return;
    manager->AddExperience(type, count);
}

void PlayerSessionDataManager::OnChangeHitPoint(MinMaxStruct value) { CurrentHp().Value(value); }

}  // namespace game
