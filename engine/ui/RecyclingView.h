#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/core/Math.h"

namespace engine {
class Prefab;
}

namespace engine::ui {

class ListViewItem;
class RectTransform;

// A vertically scrolling view that keeps only the visible items alive: items
// come from named templates, leave the view into a pool and are handed out
// again for other indices. Drag or the wheel scroll it, with inertia; it
// clips what it shows to its own rectangle.
class RecyclingView : public RectMask2D,
                      public IInitializePotentialDragHandler,
                      public IBeginDragHandler,
                      public IDragHandler,
                      public IEndDragHandler,
                      public IScrollHandler {
public:
    std::vector<const Prefab*> itemPrefabs;  // the templates, by their names
    Ref<RectTransform> content;              // made in Awake when not set
    Vector2 itemSize{0, 0};                  // 0: the first item's own size
    Vector2 spacing{0, 0};
    float padding = 0.f;  // space before the first row
    float scrollSensitivity = 30.f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept per second

    // Takes an item of the named template from the pool, or makes one (nullptr for an unknown name).
    ListViewItem* NewListViewItem(const std::string& prefabName);
    int itemTotalCount() const { return m_count; }
    // Scroll offset in canvas units from the top.
    float scrollPosition() const { return m_scroll; }
    void SetScrollPosition(float offset);
    float maxScroll() const;
    // Items on screen now, by index.
    std::vector<ListViewItem*> shownItems() const;
    ListViewItem* GetShownItemByIndex(int index) const;
    // Lays the visible items out now (the view also does it every frame).
    void Layout();

    void Awake() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

protected:
    // Builds the item for an index through the game's provider (nullptr: nothing there).
    virtual ListViewItem* Provide(int index) = 0;
    virtual int columns() const { return 1; }
    void SetCount(int count, bool resetPosition);
    void RecycleAll();
    Vector2 SlotSize() const;

    int m_count = 0;
    bool m_initialised = false;

private:
    void Recycle(ListViewItem* item);
    float PixelsPerUnit() const;
    float m_scroll = 0.f;
    float m_velocity = 0.f;
    bool m_dragging = false;
    Vector2 m_measured{0, 0};
    std::map<int, Ref<ListViewItem>> m_shown;
    std::map<std::string, std::vector<Ref<ListViewItem>>> m_pool;
};

}  // namespace engine::ui
