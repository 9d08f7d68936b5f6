#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

// A straight camera rail between two points (children "StartSeqment" and
// "EndSeqment" are made when none are given).
class CameraPathLine : public engine::Component {
public:
    static constexpr const char* START_POINT_NAME = "StartSeqment";
    static constexpr const char* END_POINT_NAME = "EndSeqment";

    engine::Ref<engine::Transform> m_segmentStart;
    engine::Ref<engine::Transform> m_segmentEnd;

    void OnEnable() override;

    engine::Vector3 GetDir() const;
    // The point of the segment nearest to `point`.
    engine::Vector3 ClampPoint(const engine::Vector3& point) const;

private:
    engine::Vector3 ProjectPoint(const engine::Vector3& point) const;
    static engine::Vector3 ClampProjection(const engine::Vector3& point, const engine::Vector3& start,
                                           const engine::Vector3& end);
    engine::Vector3 start() const;
    engine::Vector3 end() const;
};

}  // namespace game
