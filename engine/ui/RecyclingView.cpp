/*
 * Shows a long list with few live items by turning the scroll offset into a range of indices and
 * keeping items for that range alone. Drag, wheel and inertia change the offset; Layout() then
 * recycles items that left the range, asks Provide() for missing ones and places them by row and
 * column. m_shown holds the items on show, m_pool the inactive ones waiting for reuse under their
 * template name. Layout() does nothing until SetCount() has run once.
 */
#include "engine/ui/RecyclingView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ListViewItem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RecyclingView::Awake() {
    if (!content) {
        GameObject* go = GameObject::Create("Content", gameObject()->scene());
        go->transform()->SetParent(transform(), false);
        content = Ref<RectTransform>(go->AddComponent<RectTransform>());
    }
}

ListViewItem* RecyclingView::NewListViewItem(const std::string& prefabName) {
    if (!content) return nullptr;
    auto& pool = m_pool[prefabName];
    // Pooled items may have been destroyed meanwhile, so dead references are discarded until a
    // live one turns up.
    while (!pool.empty()) {
        Ref<ListViewItem> ref = pool.back();
        pool.pop_back();
        if (ListViewItem* item = ref.get()) {
            item->gameObject()->SetActive(true);
            return item;
        }
    }
    const Prefab* prefab = nullptr;
    for (const Prefab* p : itemPrefabs)
        if (p && p->name() == prefabName) prefab = p;
    if (!prefab) return nullptr;
    GameObject* go = Instantiate(*prefab, content->transform());
    if (!go->GetComponent<RectTransform>()) go->AddComponent<RectTransform>();
    ListViewItem* item = go->GetComponent<ListViewItem>();
    if (!item) item = go->AddComponent<ListViewItem>();
    item->itemPrefabName = prefabName;
    item->parentView = this;
    return item;
}

void RecyclingView::Recycle(ListViewItem* item) {
    if (!item) return;
    item->itemIndex = -1;
    item->gameObject()->SetActive(false);
    // The name stored at creation picks the pool, so changing itemPrefabName later would hand the
    // item out as another template.
    m_pool[item->itemPrefabName].emplace_back(item);
}

void RecyclingView::RecycleAll() {
    auto shown = std::move(m_shown);
    m_shown.clear();
    for (auto& [index, ref] : shown) Recycle(ref.get());
}

void RecyclingView::SetCount(int count, bool resetPosition) {
    m_count = std::max(0, count);
    m_initialised = true;
    if (resetPosition) {
        m_scroll = 0.f;
        m_velocity = 0.f;
    }
    // Items are recycled even when the count is unchanged, so calling this with the same count
    // makes Provide() run again for what is visible.
    RecycleAll();
    Layout();
}

Vector2 RecyclingView::SlotSize() const {
    Vector2 s = itemSize;
    // Each axis falls back by itself: the set size, then the measured size, then 100 while nothing
    // is measured.
    if (s.x <= 0.f) s.x = m_measured.x > 0.f ? m_measured.x : 100.f;
    if (s.y <= 0.f) s.y = m_measured.y > 0.f ? m_measured.y : 100.f;
    return s;
}

float RecyclingView::maxScroll() const {
    auto* view = gameObject()->GetComponent<RectTransform>();
    if (!view) return 0.f;
    const int cols = std::max(1, columns());
    // Rounds up: 10 items in 3 columns need 4 rows.
    const int rows = (m_count + cols - 1) / cols;
    const float pitch = SlotSize().y + spacing.y;
    // No spacing follows the last row: 4 rows of 50 with spacing 10 and padding 5 make 5 + 240 -
    // 10 = 235.
    const float length = rows > 0 ? padding + rows * pitch - spacing.y : 0.f;
    return std::max(0.f, length - view->rect().height);
}

void RecyclingView::SetScrollPosition(float offset) {
    m_scroll = offset;
    m_velocity = 0.f;
    Layout();
}

std::vector<ListViewItem*> RecyclingView::shownItems() const {
    std::vector<ListViewItem*> out;
    for (auto& [i, ref] : m_shown)
        if (ListViewItem* item = ref.get()) out.push_back(item);
    return out;
}

ListViewItem* RecyclingView::GetShownItemByIndex(int index) const {
    auto it = m_shown.find(index);
    return it == m_shown.end() ? nullptr : it->second.get();
}

void RecyclingView::Layout() {
    auto* view = gameObject()->GetComponent<RectTransform>();
    RectTransform* box = content.get();
    if (!m_initialised || !view || !box) return;
    const Rect vr = view->rect();
    const int cols = std::max(1, columns());

    // Clamped again here because the count, the item size or the view's height may have changed
    // since the offset was set.
    m_scroll = Clamp(m_scroll, 0.f, maxScroll());
    Vector2 slot = SlotSize();
    float pitch = slot.y + spacing.y;
    // Scroll 130, height 200, pitch 60, no padding and 3 columns give rows 2 to 5, so indices 6 to
    // 17 before the count limits them.
    int first = std::max(0, static_cast<int>(std::floor((m_scroll - padding) / pitch)) * cols);
    int last = std::min(m_count - 1, static_cast<int>(std::ceil((m_scroll + vr.height - padding) / pitch)) * cols - 1);

    for (auto it = m_shown.begin(); it != m_shown.end();) {
        ListViewItem* item = it->second.get();
        // Entries whose item was destroyed are erased as well, so the loop below provides them
        // anew.
        if (!item || it->first < first || it->first > last) {
            Recycle(item);
            it = m_shown.erase(it);
        } else {
            ++it;
        }
    }
    Ref<RecyclingView> self(this);
    bool measured = false;
    for (int i = first; i <= last; ++i) {
        if (m_shown.count(i)) continue;
        ListViewItem* item = Provide(i);
        if (!self) return;  // the provider tore the view down
        // An index without an item stays out of m_shown, so Provide() is asked for it again at the
        // next layout.
        if (!item) continue;
        item->itemIndex = i;
        item->row = i / cols;
        item->column = i % cols;
        item->parentView = this;
        m_shown[i] = Ref<ListViewItem>(item);
        // A zero width means no item has been measured yet. The first item with a rectangle
        // decides for all, whatever template later ones use.
        if (m_measured.x <= 0.f)
            if (auto* rt = item->gameObject()->GetComponent<RectTransform>()) {
                m_measured = glm::max(rt->rect().size(), Vector2(1.f));  // never measured twice
                measured = true;
            }
    }
    // The first item told us the real size: lay out again with it.
    if (measured) {
        // The nested call finds m_measured set, so it can't repeat itself; items still in range
        // are kept.
        Layout();
        return;
    }

    const int rows = (m_count + cols - 1) / cols;
    box->anchorMin = {0, 1};
    box->anchorMax = {1, 1};
    box->pivot = {0, 1};
    box->sizeDelta = {0, rows > 0 ? padding + rows * pitch - spacing.y : 0.f};
    // The content hangs from the view's top edge and y points up, so a positive offset lifts it
    // and brings lower rows into view.
    box->anchoredPosition = {0, m_scroll};
    for (auto& [i, ref] : m_shown) {
        ListViewItem* item = ref.get();
        auto* rt = item ? item->gameObject()->GetComponent<RectTransform>() : nullptr;
        if (!rt) continue;
        rt->pivot = {0, 1};
        if (cols == 1) {
            // Rows fill the view's width.
            rt->anchorMin = {0, 1};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, slot.y};
            // Row 2 with padding 5 and pitch 60 sits at -125, below the content's top.
            rt->anchoredPosition = {0, -(padding + float(item->row) * pitch)};
        } else {
            rt->anchorMin = rt->anchorMax = {0, 1};
            rt->sizeDelta = slot;
            rt->anchoredPosition = {float(item->column) * (slot.x + spacing.x), -(padding + float(item->row) * pitch)};
        }
    }
}

float RecyclingView::PixelsPerUnit() const {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    // Turns pointer pixels into canvas units: at scale 2, a drag of 20 pixels scrolls by 10.
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay ? c->scaleFactor() : 1.f;
}

void RecyclingView::LateUpdate() {
    const float dt = Time::unscaledDeltaTime();
    if (!m_dragging && inertia && std::fabs(m_velocity) > 1.f && dt > 0.f) {
        m_scroll += m_velocity * dt;
        // The power of dt makes the slowdown independent of frame rate: two steps of half a second
        // keep as much speed as one of a second.
        m_velocity *= std::pow(decelerationRate, dt);
        // The offset may have passed an end here; Layout() below brings it back.
        if (m_scroll <= 0.f || m_scroll >= maxScroll()) m_velocity = 0.f;
    }
    Layout();
}

// A press stops a list that is still coasting, before any drag begins.
void RecyclingView::OnInitializePotentialDrag(PointerEventData&) { m_velocity = 0.f; }

void RecyclingView::OnBeginDrag(PointerEventData&) { m_dragging = true; }

void RecyclingView::OnDrag(PointerEventData& e) {
    const float d = e.delta.y / PixelsPerUnit();
    m_scroll = Clamp(m_scroll + d, 0.f, maxScroll());
    const float dt = Time::unscaledDeltaTime();
    // Blends the old velocity with this event's speed half and half, so one jerky event doesn't
    // decide the throw: 0 followed by 600 gives 300.
    if (dt > 0.f) m_velocity = Lerp(m_velocity, d / dt, 0.5f);
    Layout();
}

void RecyclingView::OnEndDrag(PointerEventData&) { m_dragging = false; }

void RecyclingView::OnScroll(PointerEventData& e) {
    m_velocity = 0.f;
    m_scroll = Clamp(m_scroll - e.scrollDelta.y * scrollSensitivity, 0.f, maxScroll());
    Layout();
}

}  // namespace engine::ui
