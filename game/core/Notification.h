#pragma once
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace TopDownShooter {

// A multicast list of callbacks (OnDie, OnHit...). A callback is identified by
// its target and method, so the same pair can be added and later removed.
template <class... Args>
class Notification {
public:
    template <class T, class C>
    void Add(T* target, void (C::*method)(Args...)) {
        C* c = target;
        m_entries.push_back({c, Key(method), [c, method](Args... a) { (c->*method)(a...); }});
    }
    template <class T, class C>
    void Remove(T* target, void (C::*method)(Args...)) {
        const void* t = static_cast<C*>(target);
        auto key = Key(method);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->target == t && it->method == key) {
                m_entries.erase(it);
                return;
            }
    }
    // Runs every callback in the order added (a copy: callbacks may add or remove).
    void Invoke(Args... args) const {
        auto entries = m_entries;
        for (auto& e : entries) e.fn(args...);
    }
    size_t size() const { return m_entries.size(); }

private:
    template <class M>
    static std::vector<unsigned char> Key(M method) {
        std::vector<unsigned char> bytes(sizeof(M));
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }
    struct Entry {
        const void* target;
        std::vector<unsigned char> method;
        std::function<void(Args...)> fn;
    };
    std::vector<Entry> m_entries;
};

}  // namespace TopDownShooter
