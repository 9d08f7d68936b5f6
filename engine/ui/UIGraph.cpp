#include "engine/ui/UIGraph.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Affine2D.h"

namespace engine::ui {

bool UIElement::ContainsScreenPoint(const Vector2& p) const {
    if (clipped && !clip.Contains(p)) return false;
    // Inside a convex quad: the same side of every edge.
    float sign = 0.f;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = corners[i], b = corners[(i + 1) % 4];
        float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (c == 0.f) continue;
        if (sign == 0.f) sign = c;
        else if ((c > 0.f) != (sign > 0.f)) return false;
    }
    return sign != 0.f;
}

std::vector<Canvas*> UIGraph::SortedCanvases() {
    std::vector<Canvas*> out;
    SortedCanvases(out, [](Canvas&) { return true; });
    return out;
}

void UIGraph::SortedCanvases(std::vector<Canvas*>& out, bool (*keep)(Canvas&)) {
    // Both sorts are stable, so leaving canvases out keeps the others in the same order.
    out.clear();
    size_t worldCount = 0;
    for (Canvas* c : Canvas::enabledCanvases()) {
        // `keep` before the walk up the parents that isRootCanvas takes.
        if (!c->isActiveAndEnabled() || !keep(*c) || !c->isRootCanvas()) continue;
        if (c->renderMode == RenderMode::WorldSpace) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(worldCount), c);
            ++worldCount;
        } else {
            out.push_back(c);
        }
    }
    const auto overlays = out.begin() + static_cast<std::ptrdiff_t>(worldCount);
    if (Camera* cam = Camera::main(); cam && worldCount > 1) {
        Vector3 eye = cam->transform()->position();
        std::stable_sort(out.begin(), overlays, [&](Canvas* a, Canvas* b) {
            return SqrMagnitude(a->transform()->position() - eye) > SqrMagnitude(b->transform()->position() - eye);
        });
    }
    std::stable_sort(overlays, out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

namespace {

Rect Bound(const Vector2 c[4]) {
    Vector2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vector2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

// What stays the same for a whole canvas: how its space maps to the screen.
struct CanvasMapping {
    Canvas* root = nullptr;
    bool world = false;
    float scale = 1.f;
    Vector2 half{0};
    Matrix4x4 canvasToClip{1};
    Rect pixels;
    const UIWalkMarks* only = nullptr;
    UIElement blank;  // copied for each element: cheaper than building one from nothing
    bool ToScreen(const Vector2& p, Vector2& out) const {
        if (!world) {
            out = p * scale + half;
            return true;
        }
        Vector4 clip = canvasToClip * Vector4(p, 0.f, 1.f);
        if (clip.w <= 1e-6f) return false;  // behind the camera
        out = Vector2(pixels.x + (clip.x / clip.w + 1.f) * 0.5f * pixels.width,
                      pixels.y + (clip.y / clip.w + 1.f) * 0.5f * pixels.height);
        return true;
    }
};

// Layout of the parent, handed down so each rectangle is placed once per walk.
struct ParentLayout {
    Rect rect;
    Affine2D toCanvas;
};

// Bitwise sameness of small float records, without a branch per float: a
// value that only changed sign of zero is placed again, which costs nothing wrong.
template <class T>
uint64_t Diff(const T& a, const T& b) {
    static_assert(sizeof(T) % 4 == 0);
    constexpr size_t kWide = sizeof(T) / 8;
    const char* pa = reinterpret_cast<const char*>(&a);
    const char* pb = reinterpret_cast<const char*>(&b);
    uint64_t d = 0;
    for (size_t i = 0; i < kWide; ++i) {
        uint64_t wa, wb;
        std::memcpy(&wa, pa + 8 * i, 8);
        std::memcpy(&wb, pb + 8 * i, 8);
        d |= wa ^ wb;
    }
    if constexpr (sizeof(T) % 8 != 0) {
        uint32_t wa, wb;
        std::memcpy(&wa, pa + 8 * kWide, 4);
        std::memcpy(&wb, pb + 8 * kWide, 4);
        d |= wa ^ wb;
    }
    return d;
}

// What the walk needs from one UI object, kept from one walk to the next:
// its UI components (found again only when its components change) and its
// placement with everything the placement was computed from (placed again
// only when one of those differs). Indexed by the object's handle slot.
struct NodeCache {
    uint32_t generation = 0;         // of the object's handle; 0: holds nothing
    uint32_t componentsVersion = 0;  // of the object's components when the pointers below were found
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* rect = nullptr;
    RectMask2D* mask = nullptr;

    bool placed = false;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 scale;
    Quaternion rotation;
    ParentLayout parent;
    ParentLayout layout;
    // Where the placement lands on the screen, for an overlay canvas of this
    // scale on a screen of this size (world canvases move with the camera).
    bool onScreen = false;
    float screenScale = 0.f;
    Vector2 screenHalf{0};
    Vector2 corners[4];
    float pixelsPerUnit = 1.f;

    void Find(const GameObject& go) {
        componentsVersion = go.componentsVersion();
        canvas = go.GetComponent<Canvas>();
        group = go.GetComponent<CanvasGroup>();
        rect = go.GetComponent<RectTransform>();
        mask = go.GetComponent<RectMask2D>();
        placed = false;
    }
    bool SameInputs(const RectTransform& rt, const Transform& t, const ParentLayout& p) const {
        if (!placed) return false;
        const uint64_t d = Diff(rt.anchorMin, anchorMin) | Diff(rt.anchorMax, anchorMax) | Diff(rt.pivot, pivot) |
                           Diff(rt.anchoredPosition, anchoredPosition) | Diff(rt.sizeDelta, sizeDelta) |
                           Diff(t.localScale(), scale) | Diff(t.localRotation(), rotation) | Diff(p.rect, parent.rect) |
                           Diff(p.toCanvas, parent.toCanvas);
        return d == 0;
    }
    void Place(const RectTransform& rt, const Transform& t, const ParentLayout& p) {
        anchorMin = rt.anchorMin, anchorMax = rt.anchorMax, pivot = rt.pivot;
        anchoredPosition = rt.anchoredPosition, sizeDelta = rt.sizeDelta;
        scale = t.localScale(), rotation = t.localRotation();
        parent = p;
        const Rect& pr = p.rect;
        Vector2 size = (anchorMax - anchorMin) * pr.size() + sizeDelta;
        Vector2 aMin = pr.min() + anchorMin * pr.size(), aMax = pr.min() + anchorMax * pr.size();
        Vector2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
        float angle = rotation == Quaternion(1, 0, 0, 0) ? 0.f : Deg2Rad(t.localEulerAngles().z);
        layout.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
        layout.toCanvas = p.toCanvas * Affine2D::TRS(pivotPos, angle, Vector2(scale.x, scale.y));
        placed = true;
        onScreen = false;
        ++g_layoutsComputed;
    }
    static inline uint64_t g_layoutsComputed = 0;
};

std::vector<NodeCache>& Nodes() {
    static std::vector<NodeCache> nodes;
    return nodes;
}

// The object's cache, its components found again when they changed. The
// reference is good until the next call (the table may grow).
NodeCache& NodeOf(const GameObject& go) {
    const ObjectHandle h = go.handle();
    auto& nodes = Nodes();
    if (h.slot >= nodes.size()) nodes.resize(h.slot + 1);
    NodeCache& n = nodes[h.slot];
    if (n.generation != h.generation || n.componentsVersion != go.componentsVersion()) {
        n.generation = h.generation;
        n.Find(go);
    }
    return n;
}

// What an object hands down to its children besides its placement.
struct Inherited {
    Camera* camera = nullptr;
    float alpha = 1.f;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;
};

void Walk(GameObject* go, const CanvasMapping& map, const Inherited& parent, const ParentLayout& parentLayout,
          bool isRoot, std::vector<UIElement>& out) {
    if (!go->activeSelf() || (map.only && !map.only->Holds(*go))) return;
    NodeCache& node = NodeOf(*go);  // used only before the children are walked
    if (!isRoot && node.canvas && !node.canvas->enabled()) return;
    Inherited mine = parent;
    if (CanvasGroup* group = node.group; group && group->enabled()) {
        if (group->ignoreParentGroups) {
            mine.alpha = group->alpha, mine.blocksRaycasts = group->blocksRaycasts;
            mine.interactable = group->interactable;
        } else {
            mine.alpha *= group->alpha;
            mine.blocksRaycasts = mine.blocksRaycasts && group->blocksRaycasts;
            mine.interactable = mine.interactable && group->interactable;
        }
    }
    ParentLayout layout = parentLayout;
    if (RectTransform* rect = node.rect) {
        // The same placement as RectTransform::rect() and LocalToCanvas(), from the parent's values.
        if (isRoot) {
            layout.rect = rect->rect();
            layout.toCanvas = Affine2D{};
        } else {
            const Transform& t = *go->transform();
            if (!node.SameInputs(*rect, t, parentLayout)) node.Place(*rect, t, parentLayout);
            layout = node.layout;
        }
        // Written in place; taken back when a world canvas's camera does not see it.
        UIElement& e = out.emplace_back(map.blank);
        e.gameObject = go;
        e.rect = rect;
        e.camera = mine.camera;
        e.alpha = mine.alpha;
        e.blocksRaycasts = mine.blocksRaycasts;
        e.interactable = mine.interactable;
        const Rect& r = layout.rect;
        bool visible = true;
        const bool reuse =
            !isRoot && !map.world && node.onScreen && node.screenScale == map.scale && node.screenHalf == map.half;
        if (reuse) {
            std::copy(node.corners, node.corners + 4, e.corners);
            e.pixelsPerUnit = node.pixelsPerUnit;
        } else {
            const Vector2 local[4] = {
                {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
            for (int i = 0; i < 4 && visible; ++i)
                visible = map.ToScreen(layout.toCanvas.Apply(local[i]), e.corners[i]);
            if (visible) {
                float w = glm::length(e.corners[3] - e.corners[0]);
                e.pixelsPerUnit = r.width > 1e-6f ? w / r.width : map.scale;
            }
            if (!isRoot && !map.world) {  // an overlay maps every point: always visible
                std::copy(e.corners, e.corners + 4, node.corners);
                node.pixelsPerUnit = e.pixelsPerUnit;
                node.screenScale = map.scale;
                node.screenHalf = map.half;
                node.onScreen = true;
            }
        }
        if (visible) {
            if (RectMask2D* mask = node.mask; mask && mask->enabled()) {
                Rect b = Bound(e.corners);
                mine.clip = mine.clipped ? mine.clip.Intersection(b) : b;
                mine.clipped = true;
            }
            e.clipped = mine.clipped;
            e.clip = mine.clip;
        } else {
            out.pop_back();
        }
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), map, mine, layout, false, out);
}

}  // namespace

uint64_t UIGraph::layoutsComputed() { return NodeCache::g_layoutsComputed; }

void UIWalkMarks::MarkWithParents(GameObject& go) {
    for (Transform* t = go.transform(); t; t = t->parent()) {
        const uint32_t slot = t->gameObject()->handle().slot;
        if (slot >= stampBySlot.size()) stampBySlot.resize(slot + 1, 0);
        if (stampBySlot[slot] == stamp) return;  // so is everything above it
        stampBySlot[slot] = stamp;
    }
}

bool UIWalkMarks::Holds(const GameObject& go) const {
    const uint32_t slot = go.handle().slot;
    return slot < stampBySlot.size() && stampBySlot[slot] == stamp;
}

void UIGraph::Collect(Canvas& canvas, std::vector<UIElement>& out) { Collect(canvas, out, nullptr); }

void UIGraph::Collect(Canvas& canvas, std::vector<UIElement>& out, const UIWalkMarks& only) {
    Collect(canvas, out, &only);
}

void UIGraph::Collect(Canvas& canvas, std::vector<UIElement>& out, const UIWalkMarks* only) {
    Inherited top;
    top.camera = canvas.eventCamera();
    CanvasMapping map;
    map.root = &canvas;
    map.blank.canvas = &canvas;
    map.only = only;
    map.world = canvas.renderMode == RenderMode::WorldSpace;
    map.scale = canvas.scaleFactor();
    map.half = Vector2(float(Screen::width()), float(Screen::height())) * 0.5f;
    if (map.world) {
        if (!top.camera) return;
        map.canvasToClip = top.camera->projectionMatrix() * top.camera->worldToCameraMatrix() *
                           canvas.transform()->localToWorldMatrix();
        map.pixels = top.camera->pixelRect();
    }
    // Above the root: what a rectangle sees as its parent when the canvas has none of its own.
    ParentLayout screen;
    Vector2 size = map.world ? Vector2(100, 100) : map.half * 2.f / map.scale;
    screen.rect = Rect(-0.5f * size.x, -0.5f * size.y, size.x, size.y);
    bool rootHasRect = canvas.gameObject()->GetComponent<RectTransform>() != nullptr;
    if (!rootHasRect) {
        // Children lay out in the screen; the walk starts below the canvas object.
        for (Transform* child : canvas.transform()->children()) Walk(child->gameObject(), map, top, screen, false, out);
        return;
    }
    Walk(canvas.gameObject(), map, top, screen, true, out);
}

}  // namespace engine::ui
