#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/DataValue.h"

namespace engine {
class Sprite;
}

namespace game {

class DatabaseManager;
class DatabaseItem;
class IEquipable;
class ItemCollection;
class ItemType;

// The menu's current skin and weapon and their icons (announced as
// "ON_CHANGE_SKIN_COLLECTION" and "ON_CHANGE_WEAPON"). The profile is what
// they are: its current skin and the item of its weapon category (the menu
// shows what the match will be played with). The store tells it on "ON_EQUIP".
class EquipBroadcaster : public engine::Component {
public:
    [[maybe_unused]] static constexpr DataAnnotation kSkinAnnotation{"Store/CurrentSkin", "ON_CHANGE_SKIN_COLLECTION"};
    [[maybe_unused]] static constexpr DataAnnotation kWeaponAnnotation{"Store/CurrentWeapon", "ON_CHANGE_WEAPON"};
    DataValue<engine::Sprite*> m_currentSkin{"ON_CHANGE_SKIN_COLLECTION"};
    DataValue<engine::Sprite*> m_currentWeapon{"ON_CHANGE_WEAPON"};

    // The profile's current skin, or the database's default when it has none (or it is no skin).
    ItemCollection* Skin();
    // The profile's weapon, or the default weapon likewise.
    DatabaseItem* Weapon();
    // The skin for the default skin's type, the weapon for any other type.
    IEquipable* GetCurrentItem(const ItemType* type);
    void OnEquip(IEquipable* item, ItemType* type);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<DatabaseManager> m_databaseManager;
    bool m_registered = false;
};

}  // namespace game
