#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/BoundMethod.h"

namespace TopDownShooter {

// A multicast list of callbacks (OnDie, OnHit...). A callback is identified by
// its target and method, so the same pair can be added and later removed.
// A target that is an engine object is held by its handle: once destroyed it
// is skipped, even if it never removed itself.
template <class... Args>
class Notification {
public:
    Notification() = default;
    // A copy has the same callbacks and none of the other's walks.
    Notification(const Notification& o) : m_entries(o.m_entries) {}
    Notification& operator=(const Notification& o) {
        if (this != &o) Writable() = o.m_entries;
        return *this;
    }
    ~Notification() {
        if (!m_walk) return;
        Walk* outermost = m_walk;
        for (Walk* w = m_walk; w; w = w->outer) {
            w->n = nullptr;
            outermost = w;
        }
        outermost->orphaned = std::move(m_retired);
        outermost->orphaned.push_back(std::move(m_entries));
    }

    template <class T, class C>
    void Add(T* target, void (C::*method)(Args...)) {
        C* c = target;
        Entry e{game::BoundMethod(c, method), &Call<C>, {}, false};
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            e.life = static_cast<const engine::Object*>(target)->handle();
            e.hasLife = true;
        }
        Writable().push_back(e);
    }
    template <class T, class C>
    void Remove(T* target, void (C::*method)(Args...)) {
        const game::BoundMethod key(static_cast<C*>(target), method);
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].bound == key) {
                std::vector<Entry>& entries = Writable();
                entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
    // Runs the callbacks in the order added, as the list stood when the
    // Invoke began: one added meanwhile waits for the next Invoke, one
    // removed meanwhile still has its turn (unless its target is gone). The
    // list is walked in place; only a change during a walk copies it. A
    // callback may even destroy the list: the others still have their turn.
    void Invoke(Args... args) const {
        Walk walk(*this);
        const Entry* entries = m_entries.data();
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            const Entry& e = entries[i];
            if (e.hasLife && engine::Object::Resolve(e.life) == nullptr) continue;
            e.call(e.bound, args...);
        }
    }
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        game::BoundMethod bound;
        void (*call)(const game::BoundMethod&, Args...);
        engine::ObjectHandle life;
        bool hasLife;
    };

    template <class C>
    static void Call(const game::BoundMethod& bound, Args... args) {
        auto method = bound.method<void (C::*)(Args...)>();
        (static_cast<C*>(bound.target())->*method)(std::forward<Args>(args)...);
    }

    // Marks the current list as walked for the length of an Invoke; the
    // outermost one's end frees the lists replaced meanwhile. Walks are
    // chained from the innermost, so that a list destroyed by one of its own
    // callbacks hands its storage to the outermost walk, which frees it last.
    struct Walk {
        explicit Walk(const Notification& list) : n(&list), outer(list.m_walk) {
            list.m_walk = this;
            list.m_walked = true;
        }
        ~Walk() {
            if (!n) return;  // the list is gone
            n->m_walk = outer;
            if (!outer) {
                n->m_walked = false;
                n->m_retired.clear();
            }
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
        const Notification* n;
        Walk* outer;
        std::vector<std::vector<Entry>> orphaned;  // storage of a list destroyed during the walk
    };

    // The list to change. While a walk reads the current one, it is set
    // aside (its storage stays where the walk reads it) and a copy replaces it.
    std::vector<Entry>& Writable() {
        if (m_walked) {
            m_retired.push_back(std::move(m_entries));
            m_entries = m_retired.back();
            m_walked = false;
        }
        return m_entries;
    }

    std::vector<Entry> m_entries;
    mutable std::vector<std::vector<Entry>> m_retired;  // lists still being walked
    mutable Walk* m_walk = nullptr;                     // the innermost Invoke running
    mutable bool m_walked = false;                      // some Invoke reads m_entries
};

}  // namespace TopDownShooter
