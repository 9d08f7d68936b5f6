/*
 * Each enabled system hooks the input phase of the loop, and the one that current() returns runs
 * Process there. Process updates Input, then takes each touch and after them the mouse through a
 * raycast, enter/exit, press, drag and release. What a pointer is doing is kept between frames in
 * m_pointers, by finger id or by -1 to -3 for the mouse buttons. Raycasts read hit lists kept per
 * canvas, which RefreshLayout rebuilds only when their recorded inputs changed. Handlers may
 * destroy widgets or this system, so objects are held by Ref and read again between events, and
 * Process tests itself between steps.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Transform.h"

namespace engine::ui {

namespace {
// In the order the systems were enabled, which is the order current() searches.
std::vector<EventSystem*>& Enabled() {
    static std::vector<EventSystem*> v;
    return v;
}
constexpr float kDoubleClickTime = 0.3f;
// The flag alone is not enough: m_targetList is filtered by flag only, so whether the graphic is
// active is asked anew when marking and again at the hit.
bool IsRaycastTarget(const Graphic& g) { return g.raycastTarget && g.isActiveAndEnabled(); }
}  // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* e : Enabled())
        if (e->isActiveAndEnabled()) return e;
    return nullptr;
}

void EventSystem::OnEnable() {
    Enabled().push_back(this);
    // The hook holds a Ref rather than `this`, so a call that comes after the component is gone
    // finds nothing and does no work.
    Ref<EventSystem> self(this);
    // Every enabled system has a hook, and which one is current is decided at the call. When the
    // first is disabled the next takes over with no rewiring, but it starts from its own
    // m_pointers.
    m_hook = Runtime::Get().AddHook(LoopPhase::Input, [self](float) {
        if (EventSystem* es = self.get(); es && es == EventSystem::current()) es->Process();
    });
}

void EventSystem::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Zero means no hook is held.
    if (m_hook) Runtime::Get().RemoveHook(m_hook);
    m_hook = 0;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Selecting the selected object again sends no events. This also stops the recursion when an
    // OnSelect handler selects its own object.
    if (m_selected.get() == go) return;
    GameObject* old = m_selected.get();
    // Stored before the handlers run, so they already read the new selection. InputField relies on
    // it: activated from OnSelect, it sees itself selected and does not select again.
    m_selected = Ref<GameObject>(go);
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// Answers from the pointer's last stored raycast and does no new one. An unknown pointer, a miss,
// or a hit on a canvas with blocksSceneInput off all give false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pointerCurrentRaycast.isValid() &&
           it->second.pointerCurrentRaycast.blocksScene;
}

void EventSystem::RefreshLayout() {
    // All raycasts after the first in a frame stop here. Process resets m_layoutFrame, so its
    // first raycast checks the inputs again even if game code already cast a ray this frame.
    if (m_layoutFrame == Time::frameCount()) return;
    m_layoutFrame = Time::frameCount();
    // Most frames nothing the lists came from changed (the pointer moving is
    // not among it): they are kept, and only the point is tested again.
    if (m_inputs.Matches(Graphic::targetsVersion())) return;
    // Canvases without a raycaster never take the pointer: the arena's many
    // world canvases (name tags, health bars, pop-ups) are left out before the
    // sort by distance. The lists are refilled in place: their storage is kept
    // from one frame to the next.
    m_canvases.clear();
    // With no raycaster enabled, m_canvases stays empty, the layout shrinks to nothing and each
    // raycast misses.
    if (!GraphicRaycaster::enabledRaycasters().empty())
        UIGraph::SortedCanvases(m_canvases,
                                [](Canvas& c) { return GraphicRaycaster::EnabledOn(c.gameObject()) != nullptr; });
    // Within those, only what can catch the pointer is laid out: the raycast
    // targets and the objects above them. The rest of a HUD (labels, bars,
    // markers) is never hit.
    MarkRaycastTargets();
    // m_layout runs parallel to m_canvases by index. Resizing keeps the entries that remain, so
    // clearing their element lists below reuses the storage.
    m_layout.resize(m_canvases.size());
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        CanvasHits& hits = m_layout[i];
        hits.elements.clear();
        // Not null here: the filter above kept only canvases with an enabled raycaster.
        hits.blocksScene = GraphicRaycaster::EnabledOn(c->gameObject())->blocksSceneInput;
        hits.sortingOrder = c->sortingOrder;
        // Needs the marks made above, as they tell it which objects to lay out.
        UIGraph::Collect(*c, hits.elements, m_targets);
    }
    // Recorded last, so that the inputs describe the lists just built; the next Matches compares
    // against them.
    m_inputs.Record(m_marked, Graphic::targetsVersion());
}

// Works in two stages: the candidates are cached by version, but the marks are made anew on each
// call, because moving an object to another parent does not change targetsVersion.
void EventSystem::MarkRaycastTargets() {
    // Only enabled graphics can catch the pointer, and they keep their own
    // list; the few that are targets are picked out again only after a
    // graphic came, went or switched its flag.
    if (const uint64_t version = Graphic::targetsVersion(); version != m_targetsVersion) {
        m_targetsVersion = version;
        m_targetList.clear();
        for (Graphic* g : Graphic::enabledGraphics())
            if (g->raycastTarget) m_targetList.push_back(g);
    }
    // Each target, then the objects above it not marked yet (the same marks
    // as UIWalkMarks::MarkWithParents), listed for the inputs to watch.
    m_targets.Begin();
    m_marked.clear();
    auto& stamps = m_targets.stampBySlot;
    for (Graphic* g : m_targetList) {
        if (!IsRaycastTarget(*g)) continue;
        // Say buttons A and B share a row in a panel. A marks A, row and panel; B marks itself and
        // stops at the row. m_marked is then A, row, panel, B, with no object twice.
        for (Transform* t = g->transform(); t; t = t->parent()) {
            GameObject* go = t->gameObject();
            const uint32_t slot = go->handle().slot;
            // Stamps are indexed by handle slot, so the array grows to the highest slot met; new
            // entries start at 0.
            if (slot >= stamps.size()) stamps.resize(slot + 1, 0);
            if (stamps[slot] == m_targets.stamp) break;  // so is everything above it
            stamps[slot] = m_targets.stamp;
            m_marked.push_back(go);
        }
    }
}

// Usable outside Process too: the layout is refreshed on demand.
bool EventSystem::Raycast(const Vector2& p, RaycastResult& result) {
    RefreshLayout();
    // Cleared first, so a miss leaves no trace of an earlier hit.
    result = {};
    // Top canvas first, last drawn element first.
    for (auto c = m_layout.rbegin(); c != m_layout.rend(); ++c) {
        for (auto e = c->elements.rbegin(); e != c->elements.rend(); ++e) {
            if (!e->blocksRaycasts || !e->ContainsScreenPoint(p)) continue;
            bool target = false;
            // The lists also hold parents that were laid out only for the sake of a target below
            // them. The object itself must carry a live target graphic; otherwise the search goes
            // on to what lies behind it.
            for (auto& comp : e->gameObject->components())
                if (auto* g = ComponentCast<Graphic>(comp.get()); g && IsRaycastTarget(*g)) {
                    target = true;
                    break;
                }
            if (!target) continue;
            result.gameObject = Ref<GameObject>(e->gameObject);
            result.screenPosition = p;
            result.camera = e->camera;
            result.sortingOrder = c->sortingOrder;
            result.blocksScene = c->blocksScene;
            return true;
        }
    }
    return false;
}

// `created` tells the caller that the stored position means nothing yet, so no delta may be taken
// from it. The returned reference stays valid while other pointers are added, since map entries do
// not move; Process relies on this for `left`.
PointerEventData& EventSystem::Pointer(int id, bool& created) {
    auto it = m_pointers.find(id);
    created = it == m_pointers.end();
    if (created) {
        it = m_pointers.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastResult hit;
    Raycast(data.position, hit);
    // A miss is stored as well, which ends the previous hover.
    data.pointerCurrentRaycast = hit;
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter.get();
    if (old == newEnter) return;
    // Objects above both keep the pointer; only those below the common ancestor change.
    std::vector<GameObject*> oldChain, newChain;
    // Both chains run from the object itself up to its root. Going from C in A/B/C to D in A/D
    // gives C, B, A and D, A: the common ancestor is A, so C and B get an exit and D an enter.
    // With no new object the whole old chain exits.
    for (Transform* t = old ? old->transform() : nullptr; t; t = t->parent()) oldChain.push_back(t->gameObject());
    for (Transform* t = newEnter ? newEnter->transform() : nullptr; t; t = t->parent())
        newChain.push_back(t->gameObject());
    GameObject* common = nullptr;
    for (GameObject* a : oldChain)
        if (std::find(newChain.begin(), newChain.end(), a) != newChain.end()) {
            common = a;
            break;
        }
    // Copied into Refs before any event goes out, because one handler may destroy an object
    // further along; Execute ignores null.
    std::vector<Ref<GameObject>> exits, enters;
    for (GameObject* g : oldChain) {
        if (g == common) break;
        exits.emplace_back(g);
    }
    for (GameObject* g : newChain) {
        if (g == common) break;
        enters.emplace_back(g);
    }
    // Set before the events, so handlers already see the new object.
    data.pointerEnter = Ref<GameObject>(newEnter);
    for (auto& r : exits)
        ExecuteEvents::Execute<IPointerExitHandler>(r.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    for (auto& r : enters)
        ExecuteEvents::Execute<IPointerEnterHandler>(r.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    data.eligibleForClick = true;
    data.delta = Vector2(0);
    data.dragging = false;
    // Set on each press, before the potential-drag event below, so that a handler can switch it
    // off and let the drag start on the first movement.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.used = false;

    // Pressing somewhere else takes the keyboard focus away.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over) != m_selected.get()) SetSelectedGameObject(nullptr);

    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // A widget that handles only clicks still has to be remembered as pressed, or Release would
    // have nothing to click.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    const float now = Time::unscaledTime();
    if (pressed && pressed == data.pointerPress.get() && now - data.clickTime < kDoubleClickTime) ++data.clickCount;
    else data.clickCount = 1;
    data.clickTime = now;
    data.pointerPress = Ref<GameObject>(pressed);
    data.rawPointerPress = Ref<GameObject>(over);
    // Looked up apart from the press: for a button in a scrolling list, the button can be pressed
    // while the list is what gets dragged.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
    data.pointerDrag = Ref<GameObject>(drag);
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Drag(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    // A pointer held still sends no drag events.
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging) {
        // Straight distance from the press point, not the path travelled. With a threshold of 10,
        // a press at (100, 100) moved to (106, 107) is about 9.2 away and waits; at (106, 108) it
        // is exactly 10 and the drag begins.
        float moved = glm::length(data.position - data.pressPosition);
        if (data.useDragThreshold && moved < dragThreshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    // Once dragging, a press on something else is let go: no click will come.
    if (data.pointerPress.get() && data.pointerPress.get() != data.pointerDrag.get()) {
        // If the pressed object is also the dragged one, this is skipped and the press is kept, so
        // up and click can still follow at release.
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    // Read again, as the handlers above may have destroyed or changed it.
    if (GameObject* d = data.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends up, then click, then end-drag, and clears the press state only afterwards, so the handlers
// can still read it.
void EventSystem::Release(PointerEventData& data) {
    GameObject* over = data.pointerCurrentRaycast.gameObject.get();
    if (GameObject* p = data.pointerPress.get())
        ExecuteEvents::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click needs the handler under the pointer now to be the one that was pressed; sliding
    // off before letting go cancels it.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    if (GameObject* p = data.pointerPress.get(); p && p == clickHandler && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (GameObject* d = data.pointerDrag.get(); d && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.eligibleForClick = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.dragging = false;
    data.pointerDrag.reset();
}

void EventSystem::Process() {
    // Must come first: the touches, buttons and scroll read below are this frame's.
    Input::Update();
    m_layoutFrame = ~0ull;  // widgets may have moved since the last frame
    // Any handler may destroy this system, and the pointer data with it, so `self` is tested after
    // the steps that send events.
    Ref<EventSystem> self(this);

    // Fingers.
    std::vector<int>& seen = m_seenFingers;
    seen.clear();
    for (const Touch& t : Input::touches()) {
        bool created = false;
        PointerEventData& data = Pointer(t.fingerId, created);
        seen.push_back(t.fingerId);
        data.button = InputButton::Left;
        data.delta = created ? Vector2(0) : t.position - data.position;
        data.position = t.position;
        UpdateRaycast(data);
        // A finger enters its widget when it lands and leaves when it lifts. Moving in between
        // updates the raycast but not the enter state.
        if (t.phase == TouchPhase::Began) {
            HandleEnterExit(data, data.pointerCurrentRaycast.gameObject.get());
            Press(data);
        } else {
            Drag(data);
        }
        if (!self) return;
        // A lifted finger has had its last Drag above, so the final movement arrives before the
        // end of the drag.
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            Release(data);
            HandleEnterExit(data, nullptr);
        }
        if (!self) return;
    }
    // Forget fingers that ended (keep their last hit for IsPointerOverGameObject this frame).
    for (auto it = m_pointers.begin(); it != m_pointers.end();) {
        // Mouse pointers have negative ids and are never dropped. A finger that ended this frame
        // is still in `seen`, so it goes in the next frame.
        bool finger = it->first >= 0;
        bool active = std::find(seen.begin(), seen.end(), it->first) != seen.end();
        it = finger && !active ? m_pointers.erase(it) : std::next(it);
    }

    // The mouse: one hover, a press per button.
    if (!Input::mousePresent()) return;
    const Vector2 pos(Input::mousePosition());
    bool created = false;
    // Pointer -1 is both the hover and the left button.
    PointerEventData& left = Pointer(-1, created);
    Vector2 delta = created ? Vector2(0) : pos - left.position;
    left.position = pos;
    left.delta = delta;
    UpdateRaycast(left);
    HandleEnterExit(left, left.pointerCurrentRaycast.gameObject.get());
    if (!self) return;
    for (int b = 0; b < 3; ++b) {
        bool c2 = false;
        // Buttons 0, 1 and 2 map to pointers -1, -2 and -3. Each has its own press and drag state
        // but shares the position and the single raycast of the hover.
        PointerEventData& data = b == 0 ? left : Pointer(-1 - b, c2);
        data.button = static_cast<InputButton>(b);
        if (b != 0) {
            data.position = pos;
            data.delta = delta;
            data.pointerCurrentRaycast = left.pointerCurrentRaycast;
        }
        // Down, drag and up are tested in this order, so a button pressed and let go within one
        // frame still gets the full sequence.
        if (Input::GetMouseButtonDown(b)) Press(data);
        if (!self) return;
        if (Input::GetMouseButton(b) || Input::GetMouseButtonUp(b)) Drag(data);
        if (!self) return;
        if (Input::GetMouseButtonUp(b)) Release(data);
        if (!self) return;
    }
    Vector2 scroll = Input::mouseScrollDelta();
    if (scroll.x != 0.f || scroll.y != 0.f) {
        // Filled in only while the scroll event is sent; other events see zero.
        left.scrollDelta = scroll;
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(left.pointerCurrentRaycast.gameObject.get(),
                                                        [&](IScrollHandler& h) { h.OnScroll(left); });
        if (self) left.scrollDelta = Vector2(0);
    }
}

}  // namespace engine::ui
