#include <gtest/gtest.h>

#include <set>

#include "UiFixture.h"
#include "engine/ui/GridView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

class RecyclingViewTest : public UiFixture, public ::testing::Test {
protected:
    RecyclingViewTest()
        : row("RankingElement", [this](GameObject& root) {
              ++built;
              root.AddComponent<RectTransform>()->sizeDelta = {300, 50};
              root.AddComponent<Image>();
              root.AddComponent<Text>();
          }) {}
    template <class View>
    View* MakeView(Vector2 size) {
        GameObject* go = GameObject::Create("View");
        go->transform()->SetParent(canvasObject->transform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0, 1};
        rect->sizeDelta = size;  // top-left of the screen
        go->AddComponent<Image>();
        auto* view = go->AddComponent<View>();
        view->itemPrefabs = {&row};
        rt.Step();
        return view;
    }
    static std::set<int> Indices(RecyclingView* v) {
        std::set<int> s;
        for (ListViewItem* i : v->shownItems()) s.insert(i->itemIndex);
        return s;
    }
    Prefab row;
    int built = 0;
};

TEST_F(RecyclingViewTest, ListKeepsOnlyVisibleRowsAndReusesThem) {
    auto* list = MakeView<ListView>({300, 200});  // four 50-high rows fit
    std::vector<int> asked;
    list->InitListView(100, [&](ListView& view, int index) -> ListViewItem* {
        asked.push_back(index);
        ListViewItem* item = view.NewListViewItem("RankingElement");
        item->GetComponent<Text>()->text = std::to_string(index + 1);
        return item;
    });
    EXPECT_EQ(Indices(list), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(built, 4);

    // Scroll a long way with the wheel: new rows come from the pool of old ones.
    input->SetMousePosition({150, 620});
    for (int i = 0; i < 20; ++i) {
        input->Scroll({0, -1});  // 30 units a notch
        rt.Step();
    }
    EXPECT_FLOAT_EQ(list->scrollPosition(), 600.f);
    EXPECT_EQ(Indices(list), (std::set<int>{12, 13, 14, 15}));
    EXPECT_LE(built, 6) << "rows are recycled, not built per index";
    ListViewItem* row12 = list->GetShownItemByIndex(12);
    ASSERT_NE(row12, nullptr);
    EXPECT_EQ(row12->GetComponent<Text>()->text, "13");
    // Row 12 starts 600 units down the content, which is scrolled up by 600: at the view's top.
    Vector2 c[4];
    row12->GetComponent<RectTransform>()->GetScreenCorners(c);
    EXPECT_NEAR(c[1].y, 720.f, 1e-3f);

    // A drag upward scrolls down the list, clamped at the end.
    input->SetMousePosition({150, 650});
    input->SetMouseButton(0, true);
    rt.Step();
    input->SetMousePosition({150, 5000});
    rt.Step();
    input->SetMouseButton(0, false);
    rt.Step();
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100 * 50 - 200);

    // A new count goes back to the top; a refresh asks again for every shown row.
    list->SetListItemCount(3, true);
    EXPECT_EQ(Indices(list), (std::set<int>{0, 1, 2}));
    asked.clear();
    list->RefreshAllShownItem();
    EXPECT_EQ(std::set<int>(asked.begin(), asked.end()), (std::set<int>{0, 1, 2}));

    // A provider may leave an index empty.
    list->InitListView(5, [](ListView& view, int index) -> ListViewItem* {
        return index == 1 ? nullptr : view.NewListViewItem("RankingElement");
    });
    EXPECT_EQ(Indices(list), (std::set<int>{0, 2, 3}));
    EXPECT_EQ(list->NewListViewItem("NoSuchTemplate"), nullptr);
}

TEST_F(RecyclingViewTest, GridFillsRowsAcrossTheWidth) {
    auto* grid = MakeView<GridView>({640, 120});
    grid->itemSize = {200, 100};
    grid->spacing = {10, 10};
    std::vector<std::pair<int, int>> cells;
    grid->InitGridView(10, [&](GridView& view, int index, int row, int column) -> ListViewItem* {
        cells.emplace_back(row, column);
        EXPECT_EQ(index, row * 3 + column);
        return view.NewListViewItem("RankingElement");
    });
    // 640 wide holds three 200 cards with gaps; 120 high shows the first two rows (partly).
    EXPECT_EQ(Indices(grid), (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(cells[4], std::make_pair(1, 1));
    EXPECT_FLOAT_EQ(grid->maxScroll(), 4 * 110 - 10 - 120);
}

}  // namespace
