#pragma once
#include <functional>

#include "engine/ui/RecyclingView.h"

namespace engine::ui {

// A recycling grid of equal cards, filled row by row (left to right, top to
// bottom) and scrolled vertically. columnCount 0 fits as many columns as the
// view's width holds.
class GridView : public RecyclingView {
public:
    using ItemProvider = std::function<ListViewItem*(GridView& view, int index, int row, int column)>;
    int columnCount = 0;

    void InitGridView(int itemCount, ItemProvider provider);
    void SetListItemCount(int itemCount, bool resetPosition = true);
    void RefreshAllShownItem();

protected:
    ListViewItem* Provide(int index) override;
    int columns() const override;

private:
    ItemProvider m_provider;
};

}  // namespace engine::ui
