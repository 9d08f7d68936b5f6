#pragma once
#include <functional>

#include "engine/ui/RecyclingView.h"

namespace engine::ui {

// A recycling list of rows, one per item index, top to bottom; rows fill
// the view's width. The game supplies each row through its provider, which
// takes a row from NewListViewItem and fills it.
class ListView : public RecyclingView {
public:
    using ItemProvider = std::function<ListViewItem*(ListView& view, int index)>;

    void InitListView(int itemCount, ItemProvider provider);
    // New item count; resetPosition scrolls back to the top. Shown rows are built again.
    void SetListItemCount(int itemCount, bool resetPosition = true);
    // Asks the provider again for every row on screen.
    void RefreshAllShownItem();

protected:
    ListViewItem* Provide(int index) override;

private:
    ItemProvider m_provider;
};

}  // namespace engine::ui
