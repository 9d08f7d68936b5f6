#pragma once
#include <string>
#include <vector>

#include "game/items/IItemCategory.h"

namespace game {

class ItemType;

// An equipment slot and the item types it accepts.
class ItemCategory : public IItemCategory {
public:
    ItemCategory(std::string id, std::string name, std::vector<ItemType*> itemTypes = {});
    ~ItemCategory() override;

    const std::string& ID() const override { return m_id; }
    const std::string& Name() const override { return m_name; }
    std::vector<IItemType*> TargetTypes() const override;
    const std::vector<ItemType*>& ItemTypes() const { return m_itemTypes; }
    // Whether an item of this type may go into the slot.
    bool Accepts(const IItemType* type) const;

    // Two categories are equal when their hash codes (object identity) are.
    bool Equals(const IItemCategory* x, const IItemCategory* y) const override;
    size_t GetHashCode(const IItemCategory* category) const override;

private:
    std::string m_id;
    std::string m_name;
    std::vector<ItemType*> m_itemTypes;
};

}  // namespace game
