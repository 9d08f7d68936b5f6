#pragma once
#include "game/items/IItem.h"
#include "game/items/ItemClass.h"

namespace game {

// An item the store lists: the level needed to unlock it and its tab.
class IStoreItem : public virtual IItem {
public:
    virtual int Level() const = 0;
    virtual ItemClass Class() const = 0;
};

}  // namespace game
