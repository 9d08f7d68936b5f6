/*
 * Supplies a recycling view with grid cards: it works out how many columns fit and turns an item
 * index into a row and column for the game's provider. Without a provider no item is given.
 */
#include "engine/ui/GridView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void GridView::InitGridView(int itemCount, ItemProvider provider) {
    m_provider = std::move(provider);
    SetCount(itemCount, true);
}

void GridView::SetListItemCount(int itemCount, bool resetPosition) { SetCount(itemCount, resetPosition); }

void GridView::RefreshAllShownItem() {
    RecycleAll();
    Layout();
}

int GridView::columns() const {
    if (columnCount > 0) return columnCount;
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return 1;
    // Adding one spacing to the width makes up for the last card having none after it: width 320,
    // cards 100, spacing 10 gives 330 / 110 = 3 columns.
    float pitch = SlotSize().x + spacing.x;
    return std::max(1, static_cast<int>(std::floor((rt->rect().width + spacing.x) / std::max(1.f, pitch))));
}

ListViewItem* GridView::Provide(int index) {
    int cols = columns();
    return m_provider ? m_provider(*this, index, index / cols, index % cols) : nullptr;
}

}  // namespace engine::ui
