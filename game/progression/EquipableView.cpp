/*
 * Fills a store grid on demand. The filtered item list is queried once, cached in m_items and
 * served by index to the callback handed to the grid, which turns an index into a card. SetLevel
 * drops that cache before asking for the new count, while an unlock only redraws the shown cards,
 * because the query does not depend on what is unlocked.
 */
#include "game/progression/EquipableView.h"

#include "engine/core/SceneQueries.h"
#include "engine/ui/GridView.h"
#include "engine/ui/ListViewItem.h"
#include "game/core/EVENTS.h"
#include "game/core/EventHandler.h"
#include "game/items/Database.h"
#include "game/items/IEquipable.h"
#include "game/items/ItemType.h"
#include "game/progression/DatabaseManager.h"
#include "game/progression/EquipableFilterButton.h"
#include "game/progression/EquipableItemView.h"

namespace game {

const std::vector<IEquipable*>& EquipableView::Items() {
    // An unset optional means "not queried yet", while an empty vector is a cached answer: if no
    // database is found, the list stays empty until SetLevel resets it.
    if (!m_items) {
        m_items.emplace();
        DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
        if (manager && manager->Database) m_items = manager->Database->FilterItems<IEquipable>(m_type, Level);
    }
    return *m_items;
}

int EquipableView::GetItemCount() { return static_cast<int>(Items().size()); }

IEquipable* EquipableView::GetItemByIndex(int index) {
    const auto& items = Items();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : nullptr;
}

engine::ui::ListViewItem* EquipableView::MakeCard(int index) {
    IEquipable* item = GetItemByIndex(index);
    engine::ui::GridView* grid = m_gridView.get();
    if (!item || !grid) return nullptr;
    engine::ui::ListViewItem* card = grid->NewListViewItem(kCardTemplate);
    if (!card) return nullptr;
    DatabaseManager* manager = DatabaseManager::Find(m_databaseManager);
    // Read anew for each card, so a refresh picks up an unlock; without a manager the card shows
    // as locked.
    bool unlocked = manager && manager->PlayerData().IsUnlocked(item->ID());
    if (auto* view = card->GetComponent<EquipableItemView>()) view->SetItemData(item, index, 0, 0, m_type, unlocked);
    return card;
}

void EquipableView::Start() {
    if (engine::ui::GridView* grid = m_gridView.get()) {
        // The callback checks a Ref instead of using a bare this, so a grid that calls after the
        // view is gone gets no card.
        engine::Ref<EquipableView> self(this);
        grid->InitGridView(GetItemCount(),
                           [self](engine::ui::GridView&, int index, int, int) -> engine::ui::ListViewItem* {
                               EquipableView* view = self.get();
                               return view ? view->MakeCard(index) : nullptr;
                           });
    }
    for (auto& filter : m_filters)
        if (EquipableFilterButton* button = filter.get()) button->Activate(button->GetLevel() == Level);
    EventHandler::RegisterEvent(EVENTS::UNLOCK_ITEM, this, &EquipableView::OnUnlockItem);
    m_registered = true;
}

void EquipableView::OnDestroy() {
    if (m_registered) EventHandler::UnregisterEvent(EVENTS::UNLOCK_ITEM, this, &EquipableView::OnUnlockItem);
    m_registered = false;
}

void EquipableView::SetLevel(ItemClass itemLevel) {
    // Has to precede GetItemCount, which would otherwise return the count of the previous class.
    m_items.reset();
    Level = itemLevel;
    if (engine::ui::GridView* grid = m_gridView.get()) {
        grid->SetListItemCount(GetItemCount(), true);
        grid->RefreshAllShownItem();
    }
    for (auto& filter : m_filters)
        if (EquipableFilterButton* button = filter.get()) button->Activate(button->GetLevel() == itemLevel);
}

void EquipableView::OnUnlockItem(DatabaseItem*, ItemType* type) {
    // Types match by id, not by address; unlocks of other types leave this grid alone.
    if (!type || !m_type || type->ID() != m_type->ID()) return;
    if (engine::ui::GridView* grid = m_gridView.get()) grid->RefreshAllShownItem();
}

}  // namespace game
