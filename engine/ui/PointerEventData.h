#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace engine::ui {

enum class InputButton { Left, Right, Middle };

// What the pointer hit: the topmost raycast target under it.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Vector2 screenPosition{0};
    Camera* camera = nullptr;  // the canvas's event camera; nullptr for overlay canvases
    int sortingOrder = 0;
    bool blocksScene = false;
    bool isValid() const { return gameObject.alive(); }
};

// One pointer (the mouse, or a finger) as the event system tracks it between
// press and release. Positions are screen pixels, origin bottom-left.
class PointerEventData {
public:
    int pointerId = -1;  // -1, -2, -3: left, right, middle mouse button; 0 and up: fingers
    InputButton button = InputButton::Left;
    Vector2 position{0};
    Vector2 delta{0};
    Vector2 pressPosition{0};
    Vector2 scrollDelta{0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;     // the object that took the press
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.f;
    bool used = false;

    // The camera of the canvas the press landed on (nullptr for overlay canvases).
    Camera* pressEventCamera() const { return pointerPressRaycast.camera; }
    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera; }
    bool IsPointerMoving() const { return delta.x != 0.f || delta.y != 0.f; }
    void Use() { used = true; }
};

}  // namespace engine::ui
