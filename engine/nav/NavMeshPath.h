#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the target
    PathPartial,   // ends at the reachable point nearest the target
    PathInvalid,   // no path at all
};

// A path over the navigation mesh as its corner points, start and end included.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return m_corners; }
    NavMeshPathStatus status() const { return m_status; }
    void ClearCorners() {
        m_corners.clear();
        m_status = NavMeshPathStatus::PathInvalid;
    }
    float length() const {
        float sum = 0;
        for (size_t i = 1; i < m_corners.size(); ++i) sum += Distance(m_corners[i - 1], m_corners[i]);
        return sum;
    }

private:
    friend class NavMeshWorld;
    std::vector<Vector3> m_corners;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
