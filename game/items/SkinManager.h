#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/items/InventoryListener.h"

namespace engine {
class GameObject;
}

namespace game {

class DatabaseItem;
class IItemType;

// Switches a character's visual parts on and off: one scene object per skin
// part item. Which parts exist and how they look is the character's content;
// this only switches them, per category.
class SkinManager : public InventoryListener {
public:
    struct SkinStruct {
        DatabaseItem* item = nullptr;
        engine::Ref<engine::GameObject> obj;
    };
    std::vector<SkinStruct> m_skins;  // authored

    // The first entry of that item id shows (or hides) its part; an unknown id does nothing.
    void ActivateSkin(const std::string& id, bool activate);
    // "UNEQUIP_ALL_COMMAND".
    void DeactivateAllSkins();
    void DeactivateAllSkins(const IItemType* itemType);
    DatabaseItem* GetDatabaseItem(const engine::GameObject* obj) const;
    // Authoring: the entry whose part has the same name, or a new one.
    SkinStruct& GetOrAddPart(engine::GameObject* part, DatabaseItem* item);

    void OnEquip(IItemCategory* category, IInventoryItem* item) override;
    void OnUnequip(IItemCategory* category, IInventoryItem* item) override;

protected:
    void Register() override;
    void Unregister() override;

private:
    std::map<IItemCategory*, std::vector<IInventoryItem*>> m_equipment;
};

}  // namespace game
