#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class CanvasGroup;

// A named screen of a menu (its object's name). Show and Hide fade it over
// `transitionSeconds` through a CanvasGroup on the same object and report the
// progress (0 hidden .. 1 shown) to onVisibilityChanged on every step,
// including the exact 0 or 1 at the end. A hidden view stays active (its
// components keep listening) but is transparent and takes no input.
class UIView : public Component {
public:
    float transitionSeconds = 0.2f;
    bool startVisible = false;
    UIEvent<float> onVisibilityChanged;

    const std::string& viewName() const;
    // Shown or on its way in.
    bool IsVisible() const { return m_target > 0.5f; }
    float visibilityProgress() const { return m_progress; }
    void Show();
    void Hide();
    // Jumps to the end without a transition (scene set-up, tests).
    void SetVisibleImmediately(bool visible);

    void Awake() override;
    void Update() override;

private:
    void Apply(float progress);
    CanvasGroup* group();
    float m_progress = 0.f;
    float m_target = 0.f;
    bool m_moving = false;
};

}  // namespace engine::ui
