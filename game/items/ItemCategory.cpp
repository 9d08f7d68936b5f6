/*
 * Holds a slot's id, name and accepted item types. Types are matched by address, and so are
 * categories, through the hash of their pointer; ids and names play no part.
 */
#include "game/items/ItemCategory.h"

#include <algorithm>
#include <functional>

#include "game/core/EventConversions.h"
#include "game/items/ItemType.h"

namespace game {

ItemCategory::ItemCategory(std::string id, std::string name, std::vector<ItemType*> itemTypes)
    : m_id(std::move(id)), m_name(std::move(name)), m_itemTypes(std::move(itemTypes)) {}
ItemCategory::~ItemCategory() = default;

std::vector<IItemType*> ItemCategory::TargetTypes() const {
    // The range constructor converts each pointer to its interface; the caller gets its own list,
    // and changing it leaves the slot untouched.
    return std::vector<IItemType*>(m_itemTypes.begin(), m_itemTypes.end());
}

bool ItemCategory::Accepts(const IItemType* type) const {
    if (!type) return false;
    return std::any_of(m_itemTypes.begin(), m_itemTypes.end(),
                       [type](const ItemType* t) { return static_cast<const IItemType*>(t) == type; });
}

bool ItemCategory::Equals(const IItemCategory* x, const IItemCategory* y) const {
    // Two null pointers hash alike and so count as equal.
    return GetHashCode(x) == GetHashCode(y);
}

size_t ItemCategory::GetHashCode(const IItemCategory* category) const {
    return std::hash<const IItemCategory*>()(category);
}

}  // namespace game

TDS_EVENT_CONVERSION(game::ItemCategory, game::IItemCategory);
