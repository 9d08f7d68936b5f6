/*
 * Constructs the base item record and declares which of its interface views the event system may
 * convert between. The item type is a borrowed pointer and may be null, as it is for the loader's
 * placeholders.
 */
#include "game/items/DatabaseItem.h"

#include "game/core/EventConversions.h"
#include "game/items/ItemType.h"

namespace game {

DatabaseItem::DatabaseItem(std::string id, std::string name, ItemType* type, ItemClass itemClass, int level)
    : m_id(std::move(id)), m_name(std::move(name)), m_type(type), m_itemClass(itemClass), m_level(level) {}
DatabaseItem::~DatabaseItem() = default;

// Converting to the interface needs the full ItemType, which the header only forward declares.
IItemType* DatabaseItem::Type() const { return m_type; }

}  // namespace game

// Events declare the concrete record; handlers take the interfaces.
TDS_EVENT_CONVERSION(game::DatabaseItem, game::IInventoryItem);
TDS_EVENT_CONVERSION(game::DatabaseItem, game::IStoreItem);
TDS_EVENT_CONVERSION(game::DatabaseItem, game::IItem);
TDS_EVENT_CONVERSION(game::IInventoryItem, game::IItem);
TDS_EVENT_CONVERSION(game::IStoreItem, game::IItem);
