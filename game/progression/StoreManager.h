#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/ExperienceType.h"
#include "game/items/ItemClass.h"

namespace engine::ui {
class UIView;
}

namespace game {

class DatabaseManager;
class EquipableView;
class IEquipable;
class ItemType;

// The store's main view: when it comes into view it applies the weapon
// changes the cards deferred and lets the menu sliders animate; once all three
// sliders are done it leads the player to the weapons screen (free Object
// points) or the skins screen (free Bot points), each at most once per menu load.
// The player's last tap in a category is what counts: a later equip or
// deferred change of the same category replaces one still waiting, and what
// waits is applied before a match loads ("LoadGameScene"), so the match is
// played with what was chosen.
class StoreManager : public engine::Component {
public:
    struct PreEquipStruct {
        IEquipable* itemData = nullptr;
        ItemType* itemType = nullptr;
    };
    engine::Ref<EquipableView> m_skinsView;
    engine::Ref<EquipableView> m_weaponsView;
    engine::Ref<engine::ui::UIView> m_mainView;

    // The class a screen opens on for a level (9 or lower Super, 10-18 Mega, 19 or higher Legend).
    static ItemClass GetLevel(int level);
    void RunCheck();
    void OnPreEquip(IEquipable* itemData, ItemType* itemType);
    // "ON_EQUIP" from a card: what waits in the same categories is dropped.
    void OnEquip(IEquipable* itemData, ItemType* itemType);
    // Publishes "ON_EQUIP", one "EQUIP_ITEM" per record and "SAVE" for each
    // waiting change in order, and empties the list.
    void ApplyPreEquips();
    void OnExpSliderAnimationComplate(ExperienceType type);
    void CheckFreeStats();

    const std::vector<PreEquipStruct>& preEquip() const { return m_preEquip; }
    bool weaponsFreeStatsShowed() const { return m_isWeaponsFreeStatsShowed; }
    bool skillsFreeStatsShowed() const { return m_isSkillsFreeStatsShowed; }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckRoutine();
    void OnMainViewVisibility(float progress);
    void OnLoadGameScene() { ApplyPreEquips(); }
    // Drops the waiting changes that share a category with itemData.
    void DropWaitingLike(const IEquipable* itemData);
    bool m_isWeaponsFreeStatsShowed = false;
    bool m_isSkillsFreeStatsShowed = false;
    std::vector<PreEquipStruct> m_preEquip;
    int m_complatedSliderAnimationCount = 0;
    int m_visibilityListener = 0;
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
