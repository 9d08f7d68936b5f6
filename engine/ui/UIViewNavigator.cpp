/*
 * Keeps a current view and a stack of those left behind, and changes them on event names heard
 * from UIMessenger. HandleEvent turns a name into Back or a routed Navigate, and both go through
 * Switch to hide one view and show the next. Start shows the first view without a fade or a
 * history entry.
 */
#include "engine/ui/UIViewNavigator.h"

#include "engine/core/Engine.h"
#include "engine/ui/UIMessenger.h"
#include "engine/ui/UIView.h"

namespace engine::ui {

UIView* UIViewNavigator::Find(const std::string& viewName) const {
    for (const Ref<UIView>& view : views)
        if (UIView* v = view.get(); v && v->viewName() == viewName) return v;
    return nullptr;
}

void UIViewNavigator::Switch(UIView* next) {
    if (UIView* now = m_current.get(); now && now != next) now->Hide();
    m_current = Ref<UIView>(next);
    if (next) next->Show();
}

bool UIViewNavigator::Navigate(const std::string& viewName) {
    UIView* next = Find(viewName);
    if (!next) {
        Log::Warning("{}: no view \"{}\" to go to", gameObject()->name(), viewName);
        return false;
    }
    // Succeeds without a history entry, so a repeated event adds no step to Back.
    if (next == m_current.get()) return true;
    if (m_current) m_history.push_back(m_current);
    Switch(next);
    return true;
}

bool UIViewNavigator::Back() {
    // Entries whose view is gone are dropped until a live one turns up.
    while (!m_history.empty()) {
        Ref<UIView> previous = m_history.back();
        m_history.pop_back();
        if (previous) {
            Switch(previous.get());
            return true;
        }
    }
    return false;
}

bool UIViewNavigator::HandleEvent(const std::string& eventName) {
    if (eventName == kBackEvent) return Back();
    auto route = routes.find(eventName);
    return route != routes.end() && Navigate(route->second);
}

void UIViewNavigator::Start() {
    for (const Ref<UIView>& view : views)
        if (UIView* v = view.get(); v && v->viewName() != firstView) v->SetVisibleImmediately(false);
    if (UIView* first = Find(firstView)) {
        m_current = Ref<UIView>(first);
        first->SetVisibleImmediately(true);
    }
}

void UIViewNavigator::OnEnable() {
    // Captured in place of this because Send works on a copy of the listeners and can still call
    // one removed earlier in the same round.
    Ref<UIViewNavigator> self(this);
    m_listener = UIMessenger::AddListener([self](const std::string& name, GameObject*) {
        if (UIViewNavigator* nav = self.get()) nav->HandleEvent(name);
    });
}

void UIViewNavigator::OnDisable() {
    if (m_listener) UIMessenger::RemoveListener(m_listener);
    m_listener = 0;
}

}  // namespace engine::ui
