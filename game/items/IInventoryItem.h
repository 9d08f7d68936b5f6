#pragma once
#include "game/items/IItem.h"

namespace game {

// An item that can sit in an inventory slot.
class IInventoryItem : public virtual IItem {};

}  // namespace game
