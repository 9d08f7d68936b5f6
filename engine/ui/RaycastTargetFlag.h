#pragma once
#include <cstdint>

namespace engine::ui {

// A graphic's raycastTarget: reads and writes like the bool it is, and counts
// every change, so the pointer's hit test knows its list of targets is still
// good without reading every graphic's flag each frame.
class RaycastTargetFlag {
public:
    RaycastTargetFlag(bool on = true) : m_on(on) {}  // NOLINT: a bool field in all but name
    RaycastTargetFlag(const RaycastTargetFlag& other) : m_on(other.m_on) { ++s_changes; }
    RaycastTargetFlag& operator=(const RaycastTargetFlag& other) { return *this = bool(other); }
    RaycastTargetFlag& operator=(bool on) {
        if (on != m_on) {
            m_on = on;
            ++s_changes;
        }
        return *this;
    }
    operator bool() const { return m_on; }  // NOLINT

    // Grows whenever any graphic's flag changes.
    static uint64_t changes() { return s_changes; }

private:
    bool m_on;
    static inline uint64_t s_changes = 0;
};

}  // namespace engine::ui
