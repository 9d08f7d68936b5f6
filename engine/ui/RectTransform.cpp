/*
 * Works out a UI rectangle from its anchors and carries it up through its parents into canvas,
 * world and screen space. Nothing is cached here: rect() and LocalToCanvas() climb the parent
 * chain on each call, so a change to an ancestor shows in the next result. The corner methods
 * build on these two, with GetScreenCorners() taking its points from GetWorldCorners().
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

namespace {
// A root canvas's rectangle: the screen for overlays, its own size in the world.
bool IsCanvasRoot(const RectTransform& rt) {
    Canvas* c = rt.gameObject()->GetComponent<Canvas>();
    return c && c->isRootCanvas();
}
}  // namespace

RectTransform* RectTransform::parentRect() const {
    // A root canvas ends the layout chain even when its own parent has a RectTransform.
    if (IsCanvasRoot(*this)) return nullptr;
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top, so of several nested canvases the outermost wins.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Vector2 RectTransform::ParentSize() const {
    if (RectTransform* p = parentRect()) return p->rect().size();
    // Without a parent rectangle the screen stands in, in canvas units: 1920 pixels at a scale
    // factor of 2 give 960.
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1.f;
    return {float(Screen::width()) / s, float(Screen::height()) / s};
}

Rect RectTransform::rect() const {
    Vector2 size;
    Canvas* own = gameObject()->GetComponent<Canvas>();
    // An overlay root ignores sizeDelta and pivot: it covers the screen, centred on the origin.
    if (own && own->isRootCanvas() && own->renderMode == RenderMode::ScreenSpaceOverlay) {
        float s = own->scaleFactor();
        size = {float(Screen::width()) / s, float(Screen::height()) / s};
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    if (own && own->isRootCanvas()) {
        size = sizeDelta;
    } else {
        Vector2 ps = ParentSize();
        // Anchors 0 and 1 in a 400-wide parent with sizeDelta -20 give 380; equal anchors leave
        // sizeDelta as the whole size.
        size = (anchorMax - anchorMin) * ps + sizeDelta;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2D RectTransform::LocalToCanvas() const {
    if (IsCanvasRoot(*this)) return {};
    RectTransform* parent = parentRect();
    Rect pr;
    Affine2D parentToCanvas;
    if (parent) {
        pr = parent->rect();
        parentToCanvas = parent->LocalToCanvas();
    } else {
        Vector2 ps = ParentSize();
        pr = Rect(-0.5f * ps.x, -0.5f * ps.y, ps.x, ps.y);
    }
    Vector2 aMin = pr.min() + anchorMin * pr.size();
    Vector2 aMax = pr.min() + anchorMax * pr.size();
    // In a parent spanning -200 to 200, anchors 0 and 1 with pivot 0.25 put the pivot at -100
    // before anchoredPosition is added.
    Vector2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    const Transform* t = transform();
    Vector3 s = t->localScale();
    float angle = Deg2Rad(t->localEulerAngles().z);
    return parentToCanvas * Affine2D::TRS(pivotPos, angle, Vector2(s.x, s.y));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    Affine2D m = LocalToCanvas();
    const Vector2 local[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        Vector2 p = m.Apply(local[i]);
        if (c && c->renderMode == RenderMode::WorldSpace) {
            out[i] = c->transform()->TransformPoint(Vector3(p, 0.f));
        } else {
            float s = c ? c->scaleFactor() : 1.f;
            // Canvas space starts at the screen's centre but screen pixels at a corner, so half
            // the screen is added after scaling.
            out[i] = Vector3(p * s + Vector2(Screen::width(), Screen::height()) * 0.5f, 0.f);
        }
    }
}

bool RectTransform::GetScreenCorners(Vector2 out[4]) const {
    Vector3 w[4];
    GetWorldCorners(w);
    Canvas* c = canvas();
    if (c && c->renderMode == RenderMode::WorldSpace) {
        Camera* cam = c->eventCamera();
        if (!cam) return false;
        for (int i = 0; i < 4; ++i) {
            Vector3 s = cam->WorldToScreenPoint(w[i]);
            // One corner at or behind the camera fails the whole call; corners already written to
            // `out` stay there.
            if (s.z <= 0.f) return false;
            out[i] = Vector2(s);
        }
        return true;
    }
    for (int i = 0; i < 4; ++i) out[i] = Vector2(w[i]);
    return true;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2.f * inset, -2.f * inset};
    anchoredPosition = {0, 0};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    Vector2 ps = ParentSize();
    // Solves the size formula of rect() for sizeDelta: a size of 300 on anchors spanning half of a
    // 400 parent gives 100.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * ps[i];
}

}  // namespace engine::ui
