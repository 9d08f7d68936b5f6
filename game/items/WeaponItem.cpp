/*
 * Presents a weapon as a one-part equipable, with itself as the part and the database's weapon
 * category as its slot. Display figures are built once and cached.
 */
#include "game/items/WeaponItem.h"

#include "game/core/EventConversions.h"
#include "game/items/Database.h"
#include "game/items/TextForm.h"

namespace game {

WeaponItem::WeaponItem(std::string id, std::string name, ItemType* type, ItemClass itemClass, int level)
    : DatabaseItem(std::move(id), std::move(name), type, itemClass, level) {}
WeaponItem::~WeaponItem() = default;

// The cast is needed because this method is const but the list holds non-const pointers.
std::vector<DatabaseItem*> WeaponItem::GetItems() const { return {const_cast<WeaponItem*>(this)}; }

std::vector<ItemCategory*> WeaponItem::GetCategories() const {
    // Without a database the list still has one entry, a null one, matching GetItems in length.
    return {database() ? database()->WeaponCategory : nullptr};
}

const std::vector<std::string>& WeaponItem::GetShowableData() const {
    // Later changes to UIDamage or UIFireSpeed do not reach the cached text.
    if (!m_showableData) m_showableData = std::vector<std::string>{"+" + ToText(UIDamage), "+" + ToText(UIFireSpeed)};
    return *m_showableData;
}

const std::vector<float>& WeaponItem::GetShowableSliderData() const {
    if (!m_showableSliderData) m_showableSliderData = std::vector<float>{UIDamageSlider, UIFireSpeedSlider};
    return *m_showableSliderData;
}

}  // namespace game

TDS_EVENT_CONVERSION(game::WeaponItem, game::DatabaseItem);
TDS_EVENT_CONVERSION(game::WeaponItem, game::IEquipable);
