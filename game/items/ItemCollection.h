/*
 * Describes a skin as a database item that can also be equipped as a set of parts. SetParts fills
 * two lists, one of parts and one of categories, which callers read as copies through GetItems and
 * GetCategories or by reference through Parts and PartCategories.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/items/DatabaseItem.h"
#include "game/items/IEquipable.h"

namespace game {

class ItemCategory;

// A skin: parts worn together, each going into its category. A part may be
// empty (that category is left without an item).
class ItemCollection : public DatabaseItem, public IEquipable {
public:
    ItemCollection(std::string id, std::string name, ItemType* type, ItemClass itemClass = ItemClass::Super,
                   int level = 0);
    ~ItemCollection() override;

    // The base is named explicitly because a plain ID() would call this override again without
    // end.
    const std::string& ID() const override { return DatabaseItem::ID(); }
    int Level() const override { return DatabaseItem::Level(); }
    const char* KindName() const override { return "skin"; }

    void SetParts(std::vector<DatabaseItem*> items, std::vector<ItemCategory*> categories);
    // Stores just the sprite's name; GetIcon looks the sprite up on each call.
    void SetIcon(std::string spriteName) { m_icon = std::move(spriteName); }
    const std::string& IconName() const { return m_icon; }

    std::vector<DatabaseItem*> GetItems() const override { return m_items; }
    std::vector<ItemCategory*> GetCategories() const override { return m_categories; }
    const std::vector<DatabaseItem*>& Parts() const { return m_items; }
    const std::vector<ItemCategory*>& PartCategories() const { return m_categories; }
    const std::string& GetName() const override { return Name(); }
    engine::Sprite* GetIcon() const override;
    // "+" and HP, e.g. "+120".
    const std::vector<std::string>& GetShowableData() const override;
    // SliderValue.
    const std::vector<float>& GetShowableSliderData() const override;

    int HP = 0;
    int DeathBonus = 0;
    float SliderValue = 0.f;

private:
    std::string m_icon;
    // Raw pointers that this class does not delete, so the parts must outlive the skin.
    std::vector<DatabaseItem*> m_items;
    std::vector<ItemCategory*> m_categories;
    // Empty until the first request; mutable so that the const getter can fill it.
    mutable std::optional<std::vector<std::string>> m_showableData;
    mutable std::optional<std::vector<float>> m_showableSliderData;
};

}  // namespace game
