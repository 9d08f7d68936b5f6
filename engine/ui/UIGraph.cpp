#include "engine/ui/UIGraph.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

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
    std::vector<Canvas*> world, overlay;
    for (Canvas* c : Canvas::enabledCanvases()) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        (c->renderMode == RenderMode::WorldSpace ? world : overlay).push_back(c);
    }
    Camera* cam = Camera::main();
    if (cam) {
        Vector3 eye = cam->transform()->position();
        std::stable_sort(world.begin(), world.end(), [&](Canvas* a, Canvas* b) {
            return SqrMagnitude(a->transform()->position() - eye) > SqrMagnitude(b->transform()->position() - eye);
        });
    }
    std::stable_sort(overlay.begin(), overlay.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    world.insert(world.end(), overlay.begin(), overlay.end());
    return world;
}

namespace {

Rect Bound(const Vector2 c[4]) {
    Vector2 mn = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    Vector2 mx = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return Rect::MinMax(mn.x, mn.y, mx.x, mx.y);
}

void Walk(GameObject* go, Canvas& root, const UIElement& parent, bool isRoot, std::vector<UIElement>& out) {
    if (!go->activeSelf()) return;
    if (!isRoot)
        if (Canvas* nested = go->GetComponent<Canvas>(); nested && !nested->enabled()) return;
    UIElement e;
    e.gameObject = go;
    e.canvas = &root;
    e.camera = parent.camera;
    e.alpha = parent.alpha;
    e.blocksRaycasts = parent.blocksRaycasts;
    e.interactable = parent.interactable;
    e.clipped = parent.clipped;
    e.clip = parent.clip;
    if (auto* group = go->GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups) {
            e.alpha = group->alpha, e.blocksRaycasts = group->blocksRaycasts, e.interactable = group->interactable;
        } else {
            e.alpha *= group->alpha;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            e.interactable = e.interactable && group->interactable;
        }
    }
    e.rect = go->GetComponent<RectTransform>();
    bool visibleRect = false;
    if (e.rect) {
        visibleRect = e.rect->GetScreenCorners(e.corners);
        if (visibleRect) {
            Rect r = e.rect->rect();
            float w = glm::length(e.corners[3] - e.corners[0]);
            e.pixelsPerUnit = r.width > 1e-6f ? w / r.width : root.scaleFactor();
            if (auto* mask = go->GetComponent<RectMask2D>(); mask && mask->enabled()) {
                Rect b = Bound(e.corners);
                e.clip = e.clipped ? e.clip.Intersection(b) : b;
                e.clipped = true;
            }
        }
        if (visibleRect) out.push_back(e);
    }
    for (Transform* child : go->transform()->children()) Walk(child->gameObject(), root, e, false, out);
}

}  // namespace

void UIGraph::Collect(Canvas& canvas, std::vector<UIElement>& out) {
    UIElement top;
    top.camera = canvas.eventCamera();
    if (canvas.renderMode == RenderMode::WorldSpace && !top.camera) return;
    Walk(canvas.gameObject(), canvas, top, true, out);
}

}  // namespace engine::ui
