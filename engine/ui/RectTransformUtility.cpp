/*
 * Maps screen points into a rectangle's own space by way of the root canvas's space, then applies
 * the inverse of the rectangle's layout transform. World canvases need a ray against their plane;
 * otherwise centring and scaling are enough. The containment test builds on that conversion, so a
 * failed conversion counts as outside.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, const Vector2& screenPoint,
                                                              Camera* camera, Vector2& localPoint) {
    if (!rect) return false;
    Canvas* canvas = rect->canvas();
    Vector2 canvasPoint;
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) {
        Camera* cam = camera ? camera : canvas->eventCamera();
        if (!cam) return false;
        Ray ray = cam->ScreenPointToRay(Vector3(screenPoint, 0.f));
        Transform* ct = canvas->transform();
        Plane plane(ct->forward(), ct->position());
        auto hit = plane.Raycast(ray);
        if (!hit) return false;
        Vector3 local = ct->InverseTransformPoint(ray.GetPoint(*hit));
        canvasPoint = Vector2(local);
    } else {
        // Screen pixels start at the bottom-left, canvas units at the centre: at 1920x1080 and
        // scale 2, (1160, 740) becomes (100, 100).
        float s = canvas ? canvas->scaleFactor() : 1.f;
        canvasPoint = (screenPoint - Vector2(Screen::width(), Screen::height()) * 0.5f) / s;
    }
    localPoint = rect->LocalToCanvas().Inverse().Apply(canvasPoint);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, const Vector2& screenPoint,
                                                        Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    Rect r = rect->rect();
    // Edges are inclusive, so a point on a border shared by two rectangles is inside both.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine::ui
