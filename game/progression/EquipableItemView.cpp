/*
 * Fills a store card from an item and turns a tap into an unlock, an equip or both. SetItemData
 * binds the item and its locked state, and Click later acts on that binding. Changes leave the
 * card as events: Equip announces the item and asks for a save, or hands the item to the store to
 * wait. Unlocking writes straight to the profile, so a save has to follow on either path.
 */
#include "game/progression/EquipableItemView.h"

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "engine/core/GameObjectCalls.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TweenAnimation.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/DatabaseItem.h"
#include "game/items/ExperienceTable.h"
#include "game/items/IEquipable.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemType.h"
#include "game/items/WeaponItem.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableItemBackground.h"

namespace game {

void EquipableItemView::Awake() {
    m_equipableItemBackground = engine::Ref<EquipableItemBackground>(GetComponent<EquipableItemBackground>());
    if (engine::ui::Button* button = m_equipButton.get()) {
        // The listener holds a Ref rather than a bare pointer, so a click that arrives after the
        // card is gone does nothing.
        engine::Ref<EquipableItemView> self(this);
        m_clickListener = button->onClick.AddListener([self] {
            if (EquipableItemView* card = self.get()) card->Click();
        });
    }
}

void EquipableItemView::OnDestroy() {
    if (engine::ui::Button* button = m_equipButton.get(); button && m_clickListener)
        button->onClick.RemoveListener(m_clickListener);
}

void EquipableItemView::SetItemData(IEquipable* itemData, int, int, int, game::ItemType* itemType, bool isActivated) {
    m_isActive = isActivated;
    if (engine::GameObject* lock = m_lockPanel.get()) engine::SetActive(lock, !isActivated);
    if (engine::ui::Image* icon = m_icon.get()) engine::SetActive(icon->gameObject(), isActivated);
    ItemData = itemData;
    ItemType = itemType;
    // Without an item the labels and pulse stay as they were, and Click and Equip return early
    // because ItemData is null.
    if (!itemData) return;
    if (engine::ui::Text* name = m_nameLabel.get()) name->text = itemData->GetName();
    if (engine::ui::Image* icon = m_icon.get()) icon->sprite = itemData->GetIcon();
    if (engine::ui::Text* level = m_levelLabel.get()) level->text = "Lv " + std::to_string(itemData->Level());
    const std::vector<std::string>& texts = itemData->GetShowableData();
    const std::vector<float>& values = itemData->GetShowableSliderData();
    // Runs over the card's labels, not the item's texts: with 4 labels and 3 texts the fourth
    // label and its slider are hidden. Values have their own bound, since that list may be shorter
    // than the texts; a missing value shows as 0.
    for (size_t i = 0; i < m_dataLabels.size(); ++i) {
        bool used = i < texts.size();
        if (engine::ui::Text* label = m_dataLabels[i].Label.get()) {
            engine::SetActive(label->gameObject(), used);
            label->text = isActivated ? (used ? texts[i] : std::string()) : "?";
        }
        if (engine::ui::Slider* slider = m_dataLabels[i].Slider.get()) {
            engine::SetActive(slider->gameObject(), used);
            slider->SetValue(isActivated && i < values.size() ? values[i] : 0.f);
        }
    }
    if (!m_equipableItemBackground)
        m_equipableItemBackground = engine::Ref<EquipableItemBackground>(GetComponent<EquipableItemBackground>());
    // Must come after ItemData and ItemType are set, because the background reads both from this
    // card.
    if (EquipableItemBackground* background = m_equipableItemBackground.get()) background->Refresh();
    if (engine::ui::TweenAnimation* pulse = m_tweenAnimation.get()) {
        // Rewound before the choice, so a card given another item doesn't stop halfway through the
        // earlier pulse.
        pulse->Rewind();
        DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
        bool freePoint = manager && manager->PlayerData().GetFreeStats(m_experienceType) >= 1;
        if (freePoint && !isActivated && CanUnlock()) pulse->Play();
        else pulse->Pause();
    }
}

bool EquipableItemView::CanUnlock() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    if (!manager || !ItemData) return false;
    PlayerData& profile = manager->PlayerData();
    const ExperienceTable* table =
        manager->Database ? manager->Database->GetExperienceTable(m_experienceType) : nullptr;
    // Without a table the level counts as 0. For an item of level 6, a player at level 5 is
    // refused however many points are free; at level 6 one point is enough.
    int level = table ? table->GetLevel(profile.GetExperience(m_experienceType)) : 0;
    return profile.GetFreeStats(m_experienceType) >= 1 && level >= ItemData->Level();
}

void EquipableItemView::Click() {
    if (!ItemData) return;
    if (m_isActive) {
        Equip();
        return;
    }
    if (!CanUnlock()) return;
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    // Unlock and spend come before Equip, because Equip ends with a SAVE that has to include them.
    manager->PlayerData().UnlockItem(ItemData->ID());
    manager->PlayerData().UseStat(m_experienceType, 1);
    // Copied before any event runs: a handler may bind this card to another item, and UNLOCK_ITEM
    // must still name the one just unlocked.
    IEquipable* item = ItemData;
    game::ItemType* type = ItemType;
    // The unlock and the point spent are kept at once, even when the equip
    // itself waits for the store's main view (leaving the game before then
    // would lose them).
    if (!Equip()) EventHandler::ExecuteEvent(EVENTS::SAVE);
    EventHandler::ExecuteEvent<DatabaseItem*, game::ItemType*>(EVENTS::UNLOCK_ITEM, dynamic_cast<DatabaseItem*>(item),
                                                               type);
}

bool EquipableItemView::Equip() {
    IEquipable* item = ItemData;
    game::ItemType* type = ItemType;
    if (!item) return false;
    // Sent before the check for waiting, so the card takes its active colour at once even when the
    // equip is put off.
    EventHandler::ExecuteEvent<IEquipable*, game::ItemType*>(EVENTS::ON_EQUIP_BACKGROUND, item, type);
    std::vector<ItemCategory*> categories = item->GetCategories();
    std::vector<DatabaseItem*> records = item->GetItems();
    // Only an item with exactly one category can be made to wait. If either cast gives null, for
    // example because nothing is equipped yet, the equip goes ahead at once.
    if (categories.size() == 1 && categories[0] && !records.empty()) {
        DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
        auto* equipped = manager ? dynamic_cast<WeaponItem*>(manager->GetEquipedItem(categories[0]->ID())) : nullptr;
        auto* next = dynamic_cast<WeaponItem*>(records[0]);
        // Changing to another kind of weapon waits for the store's main view (the character's stance changes).
        if (equipped && next && equipped->AnimationInex != next->AnimationInex) {
            EventHandler::ExecuteEvent<IEquipable*, game::ItemType*>(EVENTS::ON_PRE_EQUIP, item, type);
            return false;
        }
    }
    // The order matters: ON_EQUIP puts a skin's id in the profile, EQUIP_ITEM fills the
    // categories, and SAVE comes last so that it writes both.
    EventHandler::ExecuteEvent<IEquipable*, game::ItemType*>(EVENTS::ON_EQUIP, item, type);
    // Records and categories are paired by index up to the shorter list, so 3 records with 2
    // categories send two events.
    for (size_t i = 0; i < records.size() && i < categories.size(); ++i)
        EventHandler::ExecuteEvent<ItemCategory*, DatabaseItem*>(EVENTS::EQUIP_ITEM, categories[i], records[i]);
    EventHandler::ExecuteEvent(EVENTS::SAVE);
    return true;
}

}  // namespace game
