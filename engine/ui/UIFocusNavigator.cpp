/*
 * Turns keys and game pad buttons into focus moves and presses on a menu's widgets. Update first
 * gives way to a text field being typed into, then drops a focus that has become hidden, gives
 * firstFocus its turn, and last handles at most one input. Move and Step pick from a fresh
 * Candidates list, built from the current Scope, and hand the winner to Focus, which records it
 * and brings the frame along. Submit acts on whatever Focus last recorded.
 */
#include "engine/ui/UIFocusNavigator.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"
#include "engine/ui/UIViewNavigator.h"

namespace engine::ui {

namespace {

// Corners 0 and 2 lie opposite each other, so their midpoint is the centre. False, with `out`
// untouched, when the widget has no screen corners.
bool Centre(const Selectable* s, Vector2& out) {
    auto* rect = s->GetComponent<RectTransform>();
    Vector2 corners[4];
    if (!rect || !rect->GetScreenCorners(corners)) return false;
    out = (corners[0] + corners[2]) * 0.5f;
    return true;
}

// A canvas switched off draws nothing and takes no clicks, so it takes no keys either.
bool ChainShown(const Transform* from) {
    for (const Transform* t = from; t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return true;
}

bool CanvasShown(const Selectable* s) { return ChainShown(s->transform()); }

bool AnyFieldTyping(GameObject* scope) {
    if (InputField::focusedCount() == 0) return false;  // most frames: nobody is typing anywhere
    for (InputField* field : scope->GetComponentsInChildren<InputField>(false))
        if (field->isFocused()) return true;
    return false;
}

}  // namespace

// The navigator's current view comes before root; this object's own tree is the last resort.
GameObject* UIFocusNavigator::Scope() const {
    if (UIViewNavigator* nav = viewNavigator.get())
        if (UIView* view = nav->current()) return view->gameObject();
    return root ? root.get() : gameObject();
}

std::vector<Selectable*> UIFocusNavigator::Candidates() const {
    std::vector<Selectable*> out;
    GameObject* scope = Scope();
    if (!scope || !scope->activeInHierarchy()) return out;
    // A hidden screen (the end screen through the match) hides every widget in it.
    if (!ChainShown(scope->transform())) return out;
    for (Selectable* s : scope->GetComponentsInChildren<Selectable>(false)) {
        if (!s->enabled() || !s->IsInteractable()) continue;
        // Submit knows how to press only these two kinds, so sliders and toggles are passed over.
        if (!dynamic_cast<Button*>(s) && !dynamic_cast<InputField*>(s)) continue;
        if (!CanvasShown(s)) continue;
        Vector2 c;
        // Move relies on this test: it calls Centre again on each candidate without looking at the
        // result.
        if (Centre(s, c)) out.push_back(s);
    }
    return out;
}

void UIFocusNavigator::Focus(Selectable* selectable) {
    m_focused = Ref<Selectable>(selectable);
    GameObject* frame = focusFrame.get();
    if (!frame) return;
    if (!selectable) {
        frame->SetActive(false);
        // The hidden frame waits under the navigator instead of staying a child of the widget that
        // lost the focus.
        frame->transform()->SetParent(transform(), false);
        return;
    }
    frame->transform()->SetParent(selectable->transform(), false);
    frame->transform()->SetAsLastSibling();
    if (auto* rect = frame->GetComponent<RectTransform>()) rect->Stretch(-4.f);
    frame->SetActive(true);
}

bool UIFocusNavigator::Move(const Vector2& direction) {
    std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) return false;
    Selectable* from = m_focused.get();
    Vector2 origin;
    // Without a focus that is still a candidate there is no origin to measure from, so the
    // direction is ignored and the first candidate is taken.
    if (!from || std::find(candidates.begin(), candidates.end(), from) == candidates.end() || !Centre(from, origin)) {
        Focus(candidates.front());
        return true;
    }
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : candidates) {
        if (s == from) continue;
        Vector2 c;
        Centre(s, c);
        Vector2 d = c - origin;
        float along = glm::dot(d, direction);
        // Must lie more than one pixel ahead; `direction` is expected to have length 1, with y
        // pointing up.
        if (along <= 1.f) continue;
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // A widget 100 straight ahead scores 100, while one 60 ahead and 30 to the side scores 60
        // + 2 * 30 = 120 and loses.
        float score = along + 2.f * across;  // straight ahead wins over a nearer one off to the side
        if (score < bestScore) bestScore = score, best = s;
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool UIFocusNavigator::Step(int by) {
    std::vector<Selectable*> candidates = Candidates();
    if (candidates.empty()) return false;
    auto at = std::find(candidates.begin(), candidates.end(), m_focused.get());
    if (at == candidates.end()) {
        Focus(by >= 0 ? candidates.front() : candidates.back());
        return true;
    }
    const auto n = static_cast<std::ptrdiff_t>(candidates.size());
    // % keeps the sign of a negative number, hence the second round: with n = 3, stepping -1 from
    // 0 gives (-1 + 3) % 3 = 2, the last one.
    const std::ptrdiff_t next = ((at - candidates.begin() + by) % n + n) % n;
    // A lone candidate wraps round to itself, which does not count as a move.
    if (candidates[static_cast<size_t>(next)] == *at) return false;
    Focus(candidates[static_cast<size_t>(next)]);
    return true;
}

void UIFocusNavigator::Submit() {
    Selectable* s = m_focused.get();
    // The widget may have stopped being interactable since it was focused; Update drops the focus
    // only for inactive objects and hidden canvases.
    if (!s || !s->IsInteractable()) return;
    if (auto* button = dynamic_cast<Button*>(s)) button->Press();
    else if (auto* field = dynamic_cast<InputField*>(s)) {
        if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(field->gameObject());
        field->ActivateInputField();
    }
}

void UIFocusNavigator::Update() {
    GameObject* scope = Scope();
    if (!scope) return;
    if (AnyFieldTyping(scope)) {
        m_typed = true;
        return;
    }
    // The key that ended the typing is not also a menu key.
    if (m_typed) {
        m_typed = false;
        return;
    }
    if (Selectable* s = m_focused.get(); s && (!s->gameObject()->activeInHierarchy() || !CanvasShown(s)))
        Focus(nullptr);
    if (firstFocus) {
        // The screen has just come up: its first choice is ready for Enter.
        std::vector<Selectable*> candidates = Candidates();
        const bool any = !candidates.empty();
        // Acts only when candidates appear after there were none, so a focus the player has moved
        // since is not pulled back. If firstFocus is not among them at that moment, it waits until
        // the list has been empty again.
        if (any && !m_hadCandidates &&
            std::find(candidates.begin(), candidates.end(), firstFocus.get()) != candidates.end())
            Focus(firstFocus.get());
        m_hadCandidates = any;
    }
    const GamepadState* pad = Input::gamepadCount() > 0 ? &Input::GetGamepad(0) : nullptr;
    auto pressed = [pad](KeyCode key, GamepadButton button) {
        return Input::GetKeyDown(key) || (pad && pad->GetButtonDown(button));
    };
    // One chain, so a single action runs per frame and a direction wins over Tab, submit and back.
    if (pressed(KeyCode::UpArrow, GamepadButton::DpadUp)) Move({0, 1});
    else if (pressed(KeyCode::DownArrow, GamepadButton::DpadDown)) Move({0, -1});
    else if (pressed(KeyCode::LeftArrow, GamepadButton::DpadLeft)) Move({-1, 0});
    else if (pressed(KeyCode::RightArrow, GamepadButton::DpadRight)) Move({1, 0});
    else if (Input::GetKeyDown(KeyCode::Tab))
        Step(Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift) ? -1 : 1);
    else if (pressed(KeyCode::Return, GamepadButton::South) || Input::GetKeyDown(KeyCode::KeypadEnter)) Submit();
    else if (sendsBack && pressed(KeyCode::Escape, GamepadButton::East))
        UIMessenger::Send(UIViewNavigator::kBackEvent, gameObject());
}

}  // namespace engine::ui
