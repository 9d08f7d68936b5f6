#pragma once
#include <cstddef>
#include <vector>

namespace game {

// The free copies of one pooled kind, oldest first: taken from the front,
// returned at the back. A vector read from a moving front, so a copy going
// round the pool costs no allocation; the consumed front is dropped once it
// is the larger half.
template <class T>
class PoolFreeList {
public:
    bool empty() const { return m_front == m_items.size(); }
    size_t size() const { return m_items.size() - m_front; }

    T PopFront() {
        T item = m_items[m_front++];
        if (empty()) {
            m_items.clear();
            m_front = 0;
        } else if (m_front >= kCompactAt && m_front * 2 >= m_items.size()) {
            m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_front));
            m_front = 0;
        }
        return item;
    }
    void PushBack(const T& item) { m_items.push_back(item); }

    // Removes the first entry that matches; false when none does.
    template <class Pred>
    bool EraseFirst(Pred pred) {
        for (size_t i = m_front; i < m_items.size(); ++i)
            if (pred(m_items[i])) {
                m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(i));
                return true;
            }
        return false;
    }

private:
    static constexpr size_t kCompactAt = 32;
    std::vector<T> m_items;
    size_t m_front = 0;
};

}  // namespace game
