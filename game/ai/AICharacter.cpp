/*
 * Gives a bot its name, its entry in the roster and its skin. Enabling registers the transform
 * under the name and disabling takes it out again, both with the same kept string. Start then
 * narrows the skins by account level and the player's worn skin, draws one candidate, and passes
 * its health to the hit point component and its part ids to the activator callback.
 */
#include "game/ai/AICharacter.h"

#include <algorithm>
#include <climits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/Transform.h"
#include "game/ai/AISystem.h"
#include "game/combat/HitPoint.h"
#include "game/items/Database.h"
#include "game/items/ItemCollection.h"
#include "game/items/ItemType.h"
#include "game/progression/DatabaseManager.h"

namespace game {

// A failed search is not remembered, so each call looks through the scene again until a roster
// turns up.
AISystem* AICharacter::aiSystem() {
    if (!m_aiSystem) m_aiSystem = engine::Ref<AISystem>(engine::FindObjectOfType<AISystem>());
    return m_aiSystem.get();
}

const std::string& AICharacter::Name() {
    if (m_name.empty()) {
        // No roster, or an empty answer from it, falls through to the instance id, so a bot is
        // named once and never left blank.
        if (AISystem* roster = aiSystem()) m_name = roster->GetRandomNameAndRemove();
        if (m_name.empty()) m_name = "Bot #" + std::to_string(GetInstanceID());
    }
    return m_name;
}

void AICharacter::OnEnable() {
    if (AISystem* roster = aiSystem()) roster->RegisterIA(Name(), transform());
}

void AICharacter::OnDisable() {
    // Uses the reference already held instead of aiSystem(), so disabling starts no scene search.
    if (AISystem* roster = m_aiSystem.get()) roster->UnregisterAI(m_name, transform());
}

void AICharacter::Start() { ChooseSkin(); }

// Three passes, each looser than the last. At level 3 with skins A (level 1, worn by the player)
// and B (level 5), the first finds nothing and the second returns A; at level 0 the third returns
// A as the lowest. The result is empty only if the list holds no non-null skin.
std::vector<ItemCollection*> AICharacter::SkinCandidates(const std::vector<ItemCollection*>& skins, int level,
                                                         const std::string& playerSkinId) {
    std::vector<ItemCollection*> out;
    for (ItemCollection* skin : skins)
        if (skin && skin->ID() != playerSkinId && skin->Level() <= level) out.push_back(skin);
    if (!out.empty()) return out;
    // A new player wears the only entry-level skin: the bots then dress alike
    // rather than go without health.
    for (ItemCollection* skin : skins)
        if (skin && skin->Level() <= level) out.push_back(skin);
    if (!out.empty()) return out;
    int lowest = INT_MAX;
    for (ItemCollection* skin : skins)
        if (skin) lowest = std::min(lowest, skin->Level());
    for (ItemCollection* skin : skins)
        if (skin && skin->Level() == lowest) out.push_back(skin);
    return out;
}

void AICharacter::ChooseSkin() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager || !manager->Database) {
        engine::Log::Warning("bot {}: no item database; it keeps its own health", Name());
        return;
    }
    const Database& db = *manager->Database;
    PlayerData& profile = manager->PlayerData();
    // Stays 0 when there is no Account table.
    int level = 0;
    if (const ExperienceTable* table = db.GetExperienceTable(ExperienceType::Account))
        level = table->GetLevel(profile.GetExperience(ExperienceType::Account));
    std::vector<ItemCollection*> skins = db.FilterItems<ItemCollection>(db.GetItemType(m_skinType));
    std::vector<ItemCollection*> candidates = SkinCandidates(skins, level, profile.m_currentSkinId);
    if (candidates.empty()) {
        engine::Log::Warning("bot {}: no skin of type \"{}\"; it keeps its own health", Name(), m_skinType);
        return;
    }
    EquipSkin(candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))]);
}

void AICharacter::EquipSkin(ItemCollection* skin) {
    m_CurrentSkin = skin;
    if (!skin) return;
    if (auto* hp = GetComponentInChildren<TopDownShooter::HitPoint>(false)) {
        hp->MaxHitPoint = static_cast<float>(skin->HP);
        hp->SetCurrentHitPoint(static_cast<float>(skin->HP));
        hp->BonusFactorOnDie = skin->DeathBonus;
    }
    // Health is already set here, so a bot without an activator still gets it.
    if (!skinActivator) return;
    for (DatabaseItem* part : skin->Parts())
        if (part) skinActivator(part->ID(), true);
}

}  // namespace game
