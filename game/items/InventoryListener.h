#pragma once
#include "engine/core/Component.h"

namespace game {

class IInventoryItem;
class IItemCategory;

// Base of what reacts to equipment changes: hears "ON_EQUIP_ITEM" and
// "ON_UNEQUIP_ITEM" of every inventory from its creation to its destruction.
// A listener dressed by other means (a bot's skin manager, set by its roster)
// is authored with followInventories false and hears none of them: a bot
// would otherwise put on whatever the player equips.
class InventoryListener : public engine::Component {
public:
    bool followInventories = true;

    virtual void OnEquip(IItemCategory* category, IInventoryItem* item);
    virtual void OnUnequip(IItemCategory* category, IInventoryItem* item);

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void Register();
    virtual void Unregister();

private:
    void HandleEquip(IItemCategory* category, IInventoryItem* item);
    void HandleUnequip(IItemCategory* category, IInventoryItem* item);
    bool m_registered = false;
};

}  // namespace game
