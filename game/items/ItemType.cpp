#include "game/items/ItemType.h"

#include "game/core/EventConversions.h"

namespace game {

ItemType::ItemType(std::string id, std::string name) : m_id(std::move(id)), m_name(std::move(name)) {}
ItemType::~ItemType() = default;

}  // namespace game

// Kept in the file of the class so that the declaration is linked wherever the class is.
TDS_EVENT_CONVERSION(game::ItemType, game::IItemType);
