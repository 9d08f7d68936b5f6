#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/items/ItemClass.h"

namespace engine::ui {
class GridView;
class ListViewItem;
}  // namespace engine::ui

namespace game {

class DatabaseItem;
class DatabaseManager;
class EquipableFilterButton;
class IEquipable;
class ItemType;

// One store screen: a grid of cards for the items of one type and one class,
// with class filter tabs. Cards come from the grid's template "EquipableItemView".
class EquipableView : public engine::Component {
public:
    static constexpr const char* kCardTemplate = "EquipableItemView";
    ItemType* m_type = nullptr;
    engine::Ref<engine::ui::GridView> m_gridView;
    std::vector<engine::Ref<EquipableFilterButton>> m_filters;
    ItemClass Level = ItemClass::Super;

    // Shows a class: the list is rebuilt, the grid returns to the top and the tabs follow.
    void SetLevel(ItemClass itemLevel);
    int GetItemCount();
    IEquipable* GetItemByIndex(int index);
    void OnUnlockItem(DatabaseItem* item, ItemType* type);

    void Start() override;
    void OnDestroy() override;

private:
    engine::ui::ListViewItem* MakeCard(int index);
    const std::vector<IEquipable*>& Items();
    std::optional<std::vector<IEquipable*>> m_items;
    engine::Ref<DatabaseManager> m_databaseManager;
    bool m_registered = false;
};

}  // namespace game
