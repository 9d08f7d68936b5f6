/*
 * Sets the target's visibility from the profile's experience, worked out anew on each check, so
 * the kind and amount carried by the event are not needed.
 */
#include "game/progression/LevelBasedActivation.h"

#include "engine/core/GameObjectCalls.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void LevelBasedActivation::Awake() {
    EventHandler::RegisterEvent(EVENTS::GET_EXP_EVENT, this, &LevelBasedActivation::OnGetExp);
    m_registered = true;
}

void LevelBasedActivation::OnEnable() { Check(); }

void LevelBasedActivation::OnDestroy() {
    if (m_registered) EventHandler::UnregisterEvent(EVENTS::GET_EXP_EVENT, this, &LevelBasedActivation::OnGetExp);
    m_registered = false;
}

void LevelBasedActivation::OnGetExp(ExperienceType, int, std::string) { Check(); }

void LevelBasedActivation::Check() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    engine::GameObject* target = Target.get();
    if (!manager || !manager->Database || !target) return;
    const ExperienceTable* table = manager->Database->GetExperienceTable(Type);
    if (!table) return;
    int level = table->GetLevel(manager->PlayerData().GetExperience(Type));
    // With Level 5 and Activate set, level 4 hides the target and level 5 shows it; with Activate
    // clear, level 4 shows it and level 5 hides it.
    engine::SetActive(target, level < Level ? !Activate : Activate);
}

}  // namespace game
