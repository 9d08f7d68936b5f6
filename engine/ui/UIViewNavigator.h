#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {

class UIView;

// Moves between a menu's views on named UI events (UIMessenger): each route
// names the view an event leads to; the back event returns to the view the
// current one was reached from. One view is shown at a time.
class UIViewNavigator : public Component {
public:
    static constexpr const char* kBackEvent = "Back";
    std::vector<Ref<UIView>> views;
    std::map<std::string, std::string> routes;  // event name -> view name
    std::string firstView;

    UIView* current() const { return m_current.get(); }
    UIView* Find(const std::string& viewName) const;
    // Shows the view (hiding the current one, remembered for Back); false for an unknown name.
    bool Navigate(const std::string& viewName);
    // Back to the previous view; false at the first one.
    bool Back();
    // What an event does: a route, Back, or nothing (false).
    bool HandleEvent(const std::string& eventName);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Switch(UIView* next);
    Ref<UIView> m_current;
    std::vector<Ref<UIView>> m_history;
    int m_listener = 0;
};

}  // namespace engine::ui
