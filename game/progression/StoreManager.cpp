/*
 * Holds back equip changes until the store's main view is showing, then publishes them and guides
 * the player to unspent points. A visibility change starts a coroutine that applies the waiting
 * list and asks the sliders to update; their completion events are counted, and the third leads to
 * the free point check. The waiting list is shared by the pre-equip, equip and match loading
 * handlers, which keep at most one change per category.
 */
#include "game/progression/StoreManager.h"

#include <algorithm>

#include "engine/core/SceneQueries.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ExperienceTable.h"
#include "game/items/IEquipable.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemType.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableView.h"

namespace game {

ItemClass StoreManager::GetLevel(int level) {
    if (level <= 9) return ItemClass::Super;
    if (level <= 18) return ItemClass::Mega;
    return ItemClass::Legend;
}

// Every registration here has its counterpart in OnDisable with the same event and method, so the
// two must change together.
void StoreManager::OnEnable() {
    EventHandler::RegisterEvent(EVENTS::ON_PRE_EQUIP, this, &StoreManager::OnPreEquip);
    EventHandler::RegisterEvent(EVENTS::ON_EQUIP, this, &StoreManager::OnEquip);
    EventHandler::RegisterEvent(EVENTS::LoadGameScene, this, &StoreManager::OnLoadGameScene);
    EventHandler::RegisterEvent(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, this,
                                &StoreManager::OnExpSliderAnimationComplate);
    if (engine::ui::UIView* view = m_mainView.get()) {
        // The listener goes through a Ref rather than a raw this, so a call after the store is
        // gone does nothing.
        engine::Ref<StoreManager> self(this);
        m_visibilityListener = view->onVisibilityChanged.AddListener([self](float progress) {
            if (StoreManager* store = self.get()) store->OnMainViewVisibility(progress);
        });
    }
}

void StoreManager::OnDisable() {
    EventHandler::UnregisterEvent(EVENTS::ON_PRE_EQUIP, this, &StoreManager::OnPreEquip);
    EventHandler::UnregisterEvent(EVENTS::ON_EQUIP, this, &StoreManager::OnEquip);
    EventHandler::UnregisterEvent(EVENTS::LoadGameScene, this, &StoreManager::OnLoadGameScene);
    EventHandler::UnregisterEvent(EVENTS::ON_EXP_SLIDER_ANIMATION_COMPLATE, this,
                                  &StoreManager::OnExpSliderAnimationComplate);
    // Only our own subscription goes: other listeners of the view keep theirs.
    if (engine::ui::UIView* view = m_mainView.get()) view->onVisibilityChanged.RemoveListener(m_visibilityListener);
    m_visibilityListener = 0;
}

void StoreManager::OnMainViewVisibility(float progress) {
    // Only the two ends of the transition count, so a progress of 0.5 is ignored. IsVisible then
    // tells whether the view ended up shown.
    if (progress != 0.f && progress != 1.f) return;
    engine::ui::UIView* view = m_mainView.get();
    if (view && view->IsVisible()) RunCheck();
}

void StoreManager::RunCheck() { StartCoroutine(CheckRoutine()); }

void StoreManager::OnPreEquip(IEquipable* itemData, ItemType* itemType) {
    // Dropping comes before adding, or the new change would remove itself. Tapping weapon A and
    // then B of the same category leaves only B, at the end of the list.
    DropWaitingLike(itemData);
    m_preEquip.push_back({itemData, itemType});
}

void StoreManager::OnEquip(IEquipable* itemData, ItemType*) { DropWaitingLike(itemData); }

// Categories are compared by id. One shared category is enough to drop a waiting change whole,
// even if it covers others as well.
void StoreManager::DropWaitingLike(const IEquipable* itemData) {
    if (!itemData) return;
    std::vector<std::string> ids;
    for (const ItemCategory* category : itemData->GetCategories())
        if (category) ids.push_back(category->ID());
    auto shares = [&ids](const PreEquipStruct& waiting) {
        if (!waiting.itemData) return false;
        for (const ItemCategory* category : waiting.itemData->GetCategories())
            if (category && std::find(ids.begin(), ids.end(), category->ID()) != ids.end()) return true;
        return false;
    };
    m_preEquip.erase(std::remove_if(m_preEquip.begin(), m_preEquip.end(), shares), m_preEquip.end());
}

void StoreManager::ApplyPreEquips() {
    // The list is moved out first because this class also listens to the ON_EQUIP sent below, and
    // OnEquip erases from m_preEquip. Looping over the member itself could invalidate the
    // iteration.
    std::vector<PreEquipStruct> pending = std::move(m_preEquip);
    m_preEquip.clear();
    for (const PreEquipStruct& entry : pending) {
        if (!entry.itemData) continue;
        EventHandler::ExecuteEvent<IEquipable*, ItemType*>(EVENTS::ON_EQUIP, entry.itemData, entry.itemType);
        std::vector<DatabaseItem*> items = entry.itemData->GetItems();
        std::vector<ItemCategory*> categories = entry.itemData->GetCategories();
        // Items and categories pair up by index, stopping at the shorter list: three items with
        // two categories send two events.
        for (size_t i = 0; i < items.size() && i < categories.size(); ++i)
            EventHandler::ExecuteEvent<ItemCategory*, DatabaseItem*>(EVENTS::EQUIP_ITEM, categories[i], items[i]);
        EventHandler::ExecuteEvent(EVENTS::SAVE);
    }
}

engine::Routine StoreManager::CheckRoutine() {
    co_await engine::WaitForSeconds{0.2f};
    // Changes are applied before the sliders are told to update.
    ApplyPreEquips();
    EventHandler::ExecuteEvent(EVENTS::FORCED_UPDATE_EXP_SLIDERS);
}

void StoreManager::OnExpSliderAnimationComplate(ExperienceType) {
    // Completions are counted without looking at their kind: the first two return, the third
    // resets the count and runs the check.
    if (++m_complatedSliderAnimationCount < 3) return;
    m_complatedSliderAnimationCount = 0;
    CheckFreeStats();
}

void StoreManager::CheckFreeStats() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager) return;
    PlayerData& profile = manager->PlayerData();
    // Weapons go first, and the return below leaves the skins screen for a later check, so one
    // check opens at most one screen.
    if (profile.GetFreeStats(ExperienceType::Object) >= 1 && !m_isWeaponsFreeStatsShowed) {
        m_isWeaponsFreeStatsShowed = true;
        // Stays 0 without a database or an Object table, which opens the screen on Super.
        int level = 0;
        if (manager->Database)
            if (const ExperienceTable* table = manager->Database->GetExperienceTable(ExperienceType::Object))
                level = table->GetLevel(profile.GetExperience(ExperienceType::Object));
        if (EquipableView* view = m_weaponsView.get()) view->SetLevel(GetLevel(level));
        engine::ui::UIMessenger::Send("GoToWeapons", gameObject());
        return;
    }
    if (profile.GetFreeStats(ExperienceType::Bot) >= 1 && !m_isSkillsFreeStatsShowed) {
        m_isSkillsFreeStatsShowed = true;
        // The skins screen goes by points already used, not by experience: 12 used Bot points open
        // it on Mega.
        if (EquipableView* view = m_skinsView.get())
            view->SetLevel(GetLevel(profile.GetUsedStats(ExperienceType::Bot)));
        engine::ui::UIMessenger::Send("GoToSkins", gameObject());
    }
}

}  // namespace game
