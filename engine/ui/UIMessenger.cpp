/*
 * Keeps one process-wide list of callbacks and a log of sent names in a single state, built on
 * first use, that every call shares.
 */
#include "engine/ui/UIMessenger.h"

#include <algorithm>

#include "engine/core/ProcessState.h"

namespace engine::ui {

namespace {
struct State {
    std::vector<std::pair<int, UIMessenger::Listener>> listeners;
    std::vector<std::string> history;
    int nextId = 1;
};
State& S() {
    static State s;
    static const bool resettable = ProcessState::AddReset(&UIMessenger::Reset);
    (void)resettable;
    return s;
}
}  // namespace

// Ids start at 1, so a caller can keep 0 for "not registered".
int UIMessenger::AddListener(Listener listener) {
    int id = S().nextId++;
    S().listeners.emplace_back(id, std::move(listener));
    return id;
}

void UIMessenger::RemoveListener(int id) {
    auto& l = S().listeners;
    l.erase(std::remove_if(l.begin(), l.end(), [id](auto& e) { return e.first == id; }), l.end());
}

// The name is logged even when nobody listens; a listener removed during a send is still called in
// that round.
void UIMessenger::Send(const std::string& eventName, GameObject* source) {
    S().history.push_back(eventName);
    auto listeners = S().listeners;  // a listener may add or remove listeners
    for (auto& [id, fn] : listeners)
        if (fn) fn(eventName, source);
}

const std::vector<std::string>& UIMessenger::history() { return S().history; }

void UIMessenger::Reset() { S() = State{}; }

}  // namespace engine::ui
