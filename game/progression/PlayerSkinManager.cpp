/*
 * Turns the stored profile into what the character wears at start. Start takes the skin's health
 * first, then walks the profile entries and equips what the database resolves, and last fills the
 * inventory slots that no entry dressed. The set of dressed category ids links the two passes, and
 * one flag gathers whether a default was used in either, which decides if the profile is saved.
 */
#include "game/progression/PlayerSkinManager.h"

#include <set>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneQueries.h"
#include "game/core/Health.h"
#include "game/items/Database.h"
#include "game/items/IInventoryItem.h"
#include "game/items/Inventory.h"
#include "game/items/ItemCategory.h"
#include "game/items/ItemCollection.h"
#include "game/progression/DatabaseManager.h"

namespace game {

void PlayerSkinManager::Awake() {
    if (!m_inventory) m_inventory = engine::Ref<Inventory>(GetComponent<Inventory>());
}

// Without a health component or a skin nothing changes, so the authored health stays. Maximum and
// current value both take the skin's HP, so the character starts at full health.
void PlayerSkinManager::ApplyHealth(ItemCollection* skin) {
    auto* hp = GetComponentInChildren<TopDownShooter::Health>(false);
    if (!hp || !skin) return;
    hp->MaxHitPoint = static_cast<float>(skin->HP);
    hp->SetCurrentHitPoint(static_cast<float>(skin->HP));
    hp->BonusFactorOnDie = skin->DeathBonus;
}

void PlayerSkinManager::Start() {
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    Inventory* inventory = m_inventory.get();
    if (!manager || !manager->Database) {
        engine::Log::Warning("{}: no item database; the character keeps its authored health and equipment", name());
        return;
    }
    const Database& db = *manager->Database;
    PlayerData& profile = manager->PlayerData();

    // An id that resolves to nothing and an item of another type both end as null here, so one
    // check covers them.
    auto* skin = dynamic_cast<ItemCollection*>(db.GetItem(profile.m_currentSkinId));
    if (!skin) {
        engine::Log::Warning(
            "the profile's current skin \"{}\" is not a skin; the character wears the default skin's health",
            profile.m_currentSkinId);
        skin = db.DefaultSkin;
    }
    ApplyHealth(skin);
    // Health is already applied at this point, so a character without an inventory still gets it.
    if (!inventory) return;

    // What a slot gets when nothing in the profile resolves for it.
    auto fallback = [&db](const IItemCategory* slot) -> IInventoryItem* {
        if (!slot) return nullptr;
        // Categories are matched by id, and the weapon category is tested before the default
        // skin's parts.
        if (db.WeaponCategory && slot->ID() == db.WeaponCategory->ID()) return db.DefaultWeapon;
        if (const ItemCollection* def = db.DefaultSkin) {
            const auto& categories = def->PartCategories();
            for (size_t i = 0; i < categories.size() && i < def->Parts().size(); ++i)
                if (categories[i] && categories[i]->ID() == slot->ID()) return def->Parts()[i];
        }
        return nullptr;
    };

    bool tookDefault = false;
    std::set<std::string> dressed;
    for (int i = 0; i < profile.ItemCount(); ++i) {
        IItemCategory* category = nullptr;
        IInventoryItem* item = nullptr;
        if (!profile.TryGetItem(i, category, item)) continue;
        const std::string& storedId = profile.m_items[static_cast<size_t>(i)];
        if (!category) {
            engine::Log::Warning("the profile's entry for category \"{}\" names no category of the database; skipped",
                                 profile.m_categories[static_cast<size_t>(i)]);
            continue;
        }
        // An empty stored id is a choice to wear nothing: it passes this test, and Equip receives
        // the null item.
        if (!item && !storedId.empty()) {
            engine::Log::Warning("the profile's item \"{}\" for \"{}\" is not in the database; wearing the default",
                                 storedId, category->ID());
            item = fallback(category);
            tookDefault = true;
        }
        inventory->Equip(category, item);
        // Entries equipped empty count as dressed too, which keeps the slot pass below from
        // filling them.
        dressed.insert(category->ID());
    }
    for (ItemCategory* slot : inventory->EquipmentSlots())
        if (slot && !dressed.count(slot->ID()))
            if (IInventoryItem* item = fallback(slot)) {
                inventory->Equip(slot, item);
                tookDefault = true;
            }
    if (tookDefault) manager->Save();
}

}  // namespace game
