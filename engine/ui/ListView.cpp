/*
 * Feeds a recycling view from a stored callback; counts and layout go to the base class, and
 * without a callback no index yields a row.
 */
#include "engine/ui/ListView.h"

namespace engine::ui {

void ListView::InitListView(int itemCount, ItemProvider provider) {
    m_provider = std::move(provider);
    SetCount(itemCount, true);
}

void ListView::SetListItemCount(int itemCount, bool resetPosition) { SetCount(itemCount, resetPosition); }

void ListView::RefreshAllShownItem() {
    RecycleAll();
    Layout();
}

ListViewItem* ListView::Provide(int index) { return m_provider ? m_provider(*this, index) : nullptr; }

}  // namespace engine::ui
