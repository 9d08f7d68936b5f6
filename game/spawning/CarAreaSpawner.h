#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class DatabaseManager;

// Fills a parking line, from its own position to EndPoint, with cars drawn
// from the database's car templates, each turned a little and spaced by a
// random gap, until the next car's centre would leave the line. The spawner
// is expected to be unrotated and unscaled.
class CarAreaSpawner : public engine::Component {
public:
    engine::Ref<engine::Transform> EndPoint;
    float m_minDistanceBetweenCars = 1.f;
    float m_maxDistanceBetweenCars = 2.f;
    float m_minCarAngleOffset = -5.f;
    float m_maxCarAngleOffset = 5.f;

    void Start() override;
    // Places cars until one does not fit; returns how many were placed.
    int FillLine();

    // Whether the 2D point p lies on the segment a-b within tolerance t.
    static bool PointOnLine2D(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b, float t);

private:
    engine::Vector3 m_nextSpawnLocalPosition{0};
    engine::Ref<DatabaseManager> m_databaseManager;
};

}  // namespace game
