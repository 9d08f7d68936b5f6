#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class RectTransform;

// One UI object as drawn and hit this frame.
struct UIElement {
    GameObject* gameObject = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
    Vector2 corners[4];        // screen pixels: bottom-left, top-left, top-right, bottom-right
    bool clipped = false;
    Rect clip;          // screen pixels, when clipped
    float alpha = 1.f;  // product of the canvas groups above
    bool blocksRaycasts = true;
    bool interactable = true;
    Camera* camera = nullptr;   // event camera of a world canvas
    float pixelsPerUnit = 1.f;  // screen pixels per canvas unit here
    bool ContainsScreenPoint(const Vector2& p) const;
};

// Objects marked for a walk: an object's handle slot holds this walk's stamp.
// A walk given marks enters only marked objects; a hit test marks the objects
// that catch the pointer and those above them, and skips the rest of the UI.
struct UIWalkMarks {
    std::vector<uint64_t> stampBySlot;
    uint64_t stamp = 0;
    // A new walk's marks: every earlier mark stops counting.
    void Begin() { ++stamp; }
    // Marks the object and those above it.
    void MarkWithParents(GameObject& go);
    bool Holds(const GameObject& go) const;
};

// Walks the canvases the way both drawing and hit testing see them.
class UIGraph {
public:
    // Root canvases that are enabled on active objects, bottom first: world
    // canvases far to near, then overlays by sortingOrder (ties: older first).
    static std::vector<Canvas*> SortedCanvases();
    // The same, only the canvases `keep` accepts, into `out` (its storage is reused).
    static void SortedCanvases(std::vector<Canvas*>& out, bool (*keep)(Canvas&));
    // The canvas's active UI objects, parents before children, siblings in order.
    // Disabled nested canvases hide their subtree.
    // Each object's placement is kept and reused while nothing it was
    // computed from changed (its rectangle's fields, scale and rotation, its
    // parent's placement); this counts the placements actually computed.
    static void Collect(Canvas& canvas, std::vector<UIElement>& out);
    // The same, only the marked objects (the subtrees of the others are left out).
    static void Collect(Canvas& canvas, std::vector<UIElement>& out, const UIWalkMarks& only);
    static uint64_t layoutsComputed();

private:
    static void Collect(Canvas& canvas, std::vector<UIElement>& out, const UIWalkMarks* only);
};

}  // namespace engine::ui
