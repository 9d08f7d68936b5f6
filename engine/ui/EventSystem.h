#pragma once
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHitInputs.h"
#include "engine/ui/UIGraph.h"

namespace engine::ui {

class Graphic;

// Turns mouse and touch input into UI events, once a frame before Update:
// it finds the topmost raycast target under each pointer (on canvases with
// an enabled GraphicRaycaster) and sends enter/exit, down, up, click,
// begin-drag, drag, end-drag and scroll to the handlers above it. The first
// enabled event system in the scene does the work.
class EventSystem : public Component {
public:
    float dragThreshold = 10.f;  // pixels the pointer moves before a press becomes a drag

    static EventSystem* current();

    // The pointer (mouse -1, or a finger id) is over a widget of a raycaster that blocks the scene.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // The topmost raycast target at a screen point (this frame's layout).
    bool Raycast(const Vector2& screenPosition, RaycastResult& result);

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* go);

    // One frame of pointer handling; the loop calls it.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct CanvasHits {
        std::vector<UIElement> elements;
        bool blocksScene = false;
        int sortingOrder = 0;
    };
    void RefreshLayout();
    void MarkRaycastTargets();
    PointerEventData& Pointer(int id, bool& created);
    void UpdateRaycast(PointerEventData& data);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
    void Press(PointerEventData& data);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data);

    std::map<int, PointerEventData> m_pointers;
    std::vector<Canvas*> m_canvases;  // this frame's canvases that take the pointer, bottom first
    std::vector<CanvasHits> m_layout;
    UIWalkMarks m_targets;  // this frame's raycast targets and the objects above them
    std::vector<Graphic*> m_targetList;  // enabled graphics with raycastTarget on, as of m_targetsVersion
    uint64_t m_targetsVersion = ~0ull;
    std::vector<GameObject*> m_marked;  // the marked objects, each target before those above it
    PointerHitInputs m_inputs;          // what the hit lists were laid out from
    uint64_t m_layoutFrame = ~0ull;
    std::vector<int> m_seenFingers;  // this frame's fingers, kept for its storage
    Ref<GameObject> m_selected;
    int m_hook = 0;
};

}  // namespace engine::ui
