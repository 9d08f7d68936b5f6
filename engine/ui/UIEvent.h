#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

// A widget's notification list (a button's onClick, a slider's
// onValueChanged). AddListener returns an id for RemoveListener, so a
// component can unsubscribe exactly what it subscribed.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        int id = m_nextId++;
        m_listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void RemoveListener(int id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
            if (it->first == id) {
                m_listeners.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    // Listeners may add or remove listeners while being told; the call goes to those present at the start.
    void Invoke(Args... args) const {
        auto copy = m_listeners;
        for (auto& [id, fn] : copy)
            if (fn) fn(args...);
    }
    int listenerCount() const { return static_cast<int>(m_listeners.size()); }
    // Same as AddListener, for code that treats the event as a list of callbacks.
    void push_back(Listener listener) { AddListener(std::move(listener)); }
    size_t size() const { return m_listeners.size(); }
    bool empty() const { return m_listeners.empty(); }

private:
    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
};

}  // namespace engine::ui
