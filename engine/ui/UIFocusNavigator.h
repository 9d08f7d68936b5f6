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
// (or `root`), Enter or pad A presses it, Escape or pad B sends "Back". The
// focus frame (authored) is laid over the focused widget. Nothing happens
// while a text field is being typed into.
class UIFocusNavigator : public Component {
public:
    Ref<UIViewNavigator> viewNavigator;
    Ref<GameObject> root;        // used when there is no view navigator
    Ref<GameObject> focusFrame;  // moved onto the focused widget

    Selectable* focused() const { return m_focused.get(); }
    void Focus(Selectable* selectable);
    // Moves the focus one step; true when it moved.
    bool Move(const Vector2& direction);
    // What the focus can go to now, in scene order.
    std::vector<Selectable*> Candidates() const;
    // Presses the focused widget (a button clicks, a text field starts editing).
    void Submit();

    void Update() override;

private:
    GameObject* Scope() const;
    Ref<Selectable> m_focused;
    bool m_typed = false;
};

}  // namespace engine::ui
