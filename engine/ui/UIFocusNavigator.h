#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine::ui {

class Selectable;
class UIViewNavigator;

// Keyboard and game pad for a menu: the arrows or the d-pad move the focus to
// the nearest button or text field in that direction within the current view
// (or `root`), Tab and Shift+Tab to the next and previous one in scene order,
// Enter or pad A presses it, Escape or pad B sends "Back". The focus frame
// (authored) is laid over the focused widget. Widgets under a hidden canvas
// take no focus. Nothing happens while a text field is being typed into.
class UIFocusNavigator : public Component {
public:
    Ref<UIViewNavigator> viewNavigator;
    Ref<GameObject> root;        // used when there is no view navigator
    Ref<GameObject> focusFrame;  // moved onto the focused widget
    // Focused each time the screen comes up (something to focus after nothing
    // was), so Enter at once presses it; without one the first key focuses.
    Ref<Selectable> firstFocus;
    bool sendsBack = true;  // off where Escape belongs to something else (the match's pause)

    Selectable* focused() const { return m_focused.get(); }
    void Focus(Selectable* selectable);
    // Moves the focus one step; true when it moved.
    bool Move(const Vector2& direction);
    // The next (or previous) candidate in scene order, wrapping round; true when it moved.
    bool Step(int by);
    // What the focus can go to now, in scene order.
    std::vector<Selectable*> Candidates() const;
    // Presses the focused widget (a button clicks, a text field starts editing).
    void Submit();

    void Update() override;

private:
    GameObject* Scope() const;
    Ref<Selectable> m_focused;
    bool m_typed = false;
    bool m_hadCandidates = false;
};

}  // namespace engine::ui
