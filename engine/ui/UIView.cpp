/*
 * Fades a view by moving a progress value towards 0 or 1: Show and Hide set the target, Update
 * takes the steps, and Apply copies each value to the canvas group before telling the listeners.
 */
#include "engine/ui/UIView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {

const std::string& UIView::viewName() const { return gameObject()->name(); }

CanvasGroup* UIView::group() {
    auto* g = GetComponent<CanvasGroup>();
    return g ? g : gameObject()->AddComponent<CanvasGroup>();
}

void UIView::Awake() { SetVisibleImmediately(startVisible); }

void UIView::Apply(float progress) {
    m_progress = std::clamp(progress, 0.f, 1.f);
    CanvasGroup* g = group();
    g->alpha = m_progress;
    // Only a view that is fully in takes the pointer: a click during a fade goes nowhere.
    g->interactable = g->blocksRaycasts = m_progress >= 1.f && m_target >= 1.f;
    onVisibilityChanged.Invoke(m_progress);
}

void UIView::Show() {
    m_target = 1.f;
    m_moving = true;
    if (transitionSeconds <= 0.f) SetVisibleImmediately(true);
}

void UIView::Hide() {
    m_target = 0.f;
    m_moving = true;
    if (transitionSeconds <= 0.f) SetVisibleImmediately(false);
}

void UIView::SetVisibleImmediately(bool visible) {
    m_target = visible ? 1.f : 0.f;
    m_moving = false;
    Apply(m_target);
}

void UIView::Update() {
    if (!m_moving) return;
    float step = Time::unscaledDeltaTime() / std::max(transitionSeconds, 1e-4f);
    // A 0.2 s transition at 0.05 s a frame moves 0.25 a step; min and max stop exactly on the
    // target, so the equality test below can succeed.
    float next = m_target > m_progress ? std::min(m_target, m_progress + step) : std::max(m_target, m_progress - step);
    bool done = next == m_target;
    // Cleared before Apply, so a listener that calls Show or Hide keeps its new movement.
    if (done) m_moving = false;
    Apply(next);
}

}  // namespace engine::ui
