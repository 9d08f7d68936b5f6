/*
 * Stores a skin's parts and categories and builds its store figures on first request. Both getters
 * then return references to the cached lists, so HP and SliderValue must be set before the first
 * call.
 */
#include "game/items/ItemCollection.h"

#include "game/core/EventConversions.h"
#include "game/items/ContentAssets.h"
#include "game/items/TextForm.h"

namespace game {

ItemCollection::ItemCollection(std::string id, std::string name, ItemType* type, ItemClass itemClass, int level)
    : DatabaseItem(std::move(id), std::move(name), type, itemClass, level) {}
ItemCollection::~ItemCollection() = default;

// Replaces both lists together, keeping the given order and any null parts.
void ItemCollection::SetParts(std::vector<DatabaseItem*> items, std::vector<ItemCategory*> categories) {
    m_items = std::move(items);
    m_categories = std::move(categories);
}

engine::Sprite* ItemCollection::GetIcon() const { return ContentAssets::FindSprite(m_icon); }

const std::vector<std::string>& ItemCollection::GetShowableData() const {
    // If HP is 120 at the first call and 150 later, the text remains "+120".
    if (!m_showableData) m_showableData = std::vector<std::string>{"+" + ToText(HP)};
    return *m_showableData;
}

const std::vector<float>& ItemCollection::GetShowableSliderData() const {
    if (!m_showableSliderData) m_showableSliderData = std::vector<float>{SliderValue};
    return *m_showableSliderData;
}

}  // namespace game

TDS_EVENT_CONVERSION(game::ItemCollection, game::DatabaseItem);
TDS_EVENT_CONVERSION(game::ItemCollection, game::IEquipable);
